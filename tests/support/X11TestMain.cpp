#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Application.h"
#include "tests/support/TestFolders.h"
#include "tests/support/VirtualDisplay.h"

// Window tests on a private Xvfb with the "xcb" platform and private settings, documents and
// runtime folders, so they need no display of the machine's own. Listing the tests starts no
// server.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    testsupport::VirtualDisplay server(1920, 1080);
    if (server.Display().empty()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    testsupport::UsePrivateFolders("velmora-x11-test");
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int result = 0;
    {
        platform::Application app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    testsupport::RemovePrivateFolders();
    return result;
}
