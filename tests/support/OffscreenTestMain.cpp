#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/Application.h"

// The shared resources need the window system: an off-screen application with private settings
// and runtime folders, so the tests never touch the user's files.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("velmora-test-" + std::to_string(::getpid()));
    for (const char* sub : {"runtime", "config", "home/Documents"})
        std::filesystem::create_directories(root / sub);
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    int result;
    {
        platform::Application application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(root);
    return result;
}
