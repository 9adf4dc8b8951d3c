#include "tests/support/TestFolders.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace testsupport {

namespace {
std::filesystem::path g_root;
int g_counter = 0;
} // namespace

void UsePrivateFolders(const char* runName) {
    g_root = std::filesystem::temp_directory_path() /
             (std::string(runName) + "-" + std::to_string(::getpid()));
    for (const char* sub : {"runtime", "config", "home/Documents"})
        std::filesystem::create_directories(g_root / sub);
    std::filesystem::permissions(g_root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (g_root / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_root / "config").c_str(), 1);
    setenv("HOME", (g_root / "home").c_str(), 1);
}

void RemovePrivateFolders() {
    std::error_code error;
    if (!g_root.empty())
        std::filesystem::remove_all(g_root, error);
}

const std::filesystem::path& ScratchRoot() {
    return g_root;
}

std::filesystem::path FreshFolder(const char* name) {
    std::filesystem::path parent = g_root.empty()
                                       ? std::filesystem::temp_directory_path() /
                                             ("velmora-test-" + std::to_string(::getpid()))
                                       : g_root;
    std::filesystem::path folder = parent / (std::string(name) + std::to_string(++g_counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace testsupport
