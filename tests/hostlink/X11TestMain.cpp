#include "tests/support/VirtualDisplay.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// Runs the tests on a private Xvfb with the "xcb" platform, so they need no display of the
// machine's own. Listing the tests starts no server.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    testsupport::VirtualDisplay server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
