#include "tests/platform/TestSupport.h"

#include <chrono>
#include <thread>

#include "platform/Application.h"

namespace platformtest {

namespace {
std::filesystem::path g_root;
int g_counter = 0;
} // namespace

void SetScratchRoot(const std::filesystem::path& root) {
    g_root = root;
}

const std::filesystem::path& ScratchRoot() {
    return g_root;
}

std::filesystem::path FreshFolder(const char* name) {
    std::filesystem::path folder = g_root / (std::string(name) + std::to_string(++g_counter));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

bool PumpUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        platform::Application::ProcessEvents();
        std::this_thread::yield();
    }
    return true;
}

} // namespace platformtest
