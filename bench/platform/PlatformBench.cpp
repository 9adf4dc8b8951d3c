#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "base/IniFile.h"
#include "platform/Application.h"
#include "platform/Window.h"

// Measures the costs the system pays most often in the platform layer: posting from a worker,
// a worker's blocking send, and INI reads and atomic writes. Prints the best of five runs.
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

double BestSeconds(const std::function<void()>& run) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

class CountingWindow : public platform::Window {
public:
    long count = 0;
    platform::LResult WindowProc(std::uint32_t msg, platform::WParam w,
                                 platform::LParam l) override {
        if (msg == platform::kMsgUser)
            return ++count;
        return Window::WindowProc(msg, w, l);
    }
};

void PumpUntil(const std::function<bool()>& done) {
    while (!done())
        platform::Application::ProcessEvents();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::Application app(argc, argv);
    CountingWindow window;
    window.Create(nullptr, {0, 0, 10, 10}, platform::WindowStyle::Popup);
    const base::WindowHandle handle = window.Handle();

    constexpr long kPosts = 100000;
    double post = BestSeconds([&] {
        window.count = 0;
        std::thread worker([&] {
            for (long i = 0; i < kPosts; ++i)
                platform::PostMessage(handle, platform::kMsgUser, 0, 0);
        });
        PumpUntil([&] { return window.count == kPosts; });
        worker.join();
    });
    std::printf("post from a worker, delivered: %.0f messages/s\n", kPosts / post);

    constexpr long kSends = 20000;
    double send = BestSeconds([&] {
        bool finished = false;
        std::thread worker([&] {
            for (long i = 0; i < kSends; ++i)
                platform::SendMessage(handle, platform::kMsgUser, 0, 0);
            finished = true;
        });
        PumpUntil([&] { return finished; });
        worker.join();
    });
    std::printf("send from a worker, round trip: %.1f us\n", send / kSends * 1e6);

    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("velmora-bench-" + std::to_string(::getpid()) + ".ini");
    for (int i = 0; i < 100; ++i) {
        std::u16string key = u"gallery" + std::u16string(1, char16_t(u'0' + i % 10)) +
                             std::u16string(1, char16_t(u'0' + i / 10));
        base::WriteProfileString(file, u"version", key, u"3");
    }
    constexpr int kReads = 2000;
    double read = BestSeconds([&] {
        for (int i = 0; i < kReads; ++i)
            base::GetProfileString(file, u"version", u"gallery99", u"");
    });
    std::printf("INI read of a 100-key file: %.1f us\n", read / kReads * 1e6);
    constexpr int kWrites = 50;
    double write = BestSeconds([&] {
        for (int i = 0; i < kWrites; ++i)
            base::WriteProfileString(file, u"version", u"gallery50", u"4");
    });
    std::printf("INI atomic write of a 100-key file: %.2f ms\n", write / kWrites * 1e3);
    std::filesystem::remove(file);
    return 0;
}
