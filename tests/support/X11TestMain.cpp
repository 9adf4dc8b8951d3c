#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/Application.h"
#include "tests/support/VirtualDisplay.h"

// Runs the X11 tests of the platform layer on a private Xvfb with the "xcb" platform. Listing
// the tests starts no server.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    testsupport::VirtualDisplay server(1920, 1080);
    if (server.Display().empty()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    char runtime[] = "/tmp/velmora-x11-runtime-XXXXXX";
    if (::mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        platform::Application app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    ::rmdir(runtime);
    return result;
}
