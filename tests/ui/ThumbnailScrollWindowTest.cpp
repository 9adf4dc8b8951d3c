#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "host/HostProtocol.h"
#include "host/HostSession.h"
#include "platform/PictureImage.h"
#include "platform/Window.h"
#include "preview/DwgPreview.h"
#include "tests/support/PumpUntil.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "tools/service/SampleLibrary.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"

// A gallery of 2,000 blocks on a disk that takes 50 ms to read a drawing, scrolled page by page
// while the host talks to the main window: the window answers the host's 3044 within 100 ms at
// every step, and the cells of the last page then arrive as the window's thread reads them.
namespace {

using Clock = std::chrono::steady_clock;
using Step = ScriptedMainWindow::Step;

constexpr int kBlocks = 2000;
constexpr std::chrono::milliseconds kReadTime{50};
constexpr std::chrono::milliseconds kAnswerBound{100};
constexpr int kGalleryRow = 2; // after the recently used and the favorites rows
constexpr std::uint32_t kHostWindow = 0x7fff0001;

// What the host side asks of the window's thread: a page to scroll to, and the host's message.
constexpr std::uint32_t kMsgScrollPage = platform::kMsgUser + 4100;
constexpr std::uint32_t kMsgFromHost = platform::kMsgUser + 4101;

std::filesystem::path Data() {
    return base::DataFolder();
}

// The main window under test with the two doors the host side uses. A page is scrolled as the
// window system does it: the list moves, then paints at once. The host's message reaches the host
// session as the host link hands it on when it arrives, on the window's thread.
class ScrollingWindow : public ScriptedMainWindow {
public:
    using ScriptedMainWindow::ScriptedMainWindow;

    CDWGListView& List() {
        return *dynamic_cast<CDWGListView*>(ChildById(ui::ids::kThumbnailList));
    }

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg == kMsgScrollPage) {
            List().SetScrollPos(int(wparam) * List().ClientRect().Height());
            List().Update();
            return 0;
        }
        if (msg == kMsgFromHost) {
            Host()->OnHostMessage(host::kHostCommandMessage, std::uint32_t(wparam),
                                  std::uint32_t(lparam));
            return 1;
        }
        return ScriptedMainWindow::WindowProc(msg, wparam, lparam);
    }
};

// The host, on a thread of its own: for each page it has the window scroll, then sends its 3044
// (show, naming its window) and times the answer.
struct HostSide {
    std::vector<Clock::duration> answers;
    std::atomic<bool> done = false;
    std::atomic<bool> stop = false; // the window ended early: the host stops at the next page
    std::thread thread;

    // Lets a host still sending finish against the ended window, then waits for it.
    void End() {
        stop = true;
        if (!thread.joinable())
            return;
        testsupport::PumpUntil([this] { return done.load(); });
        thread.join();
    }

    void Start(platform::WindowHandle window, int pages) {
        thread = std::thread([this, window, pages] {
            for (int page = 0; page < pages && !stop; ++page) {
                platform::PostMessage(window, kMsgScrollPage, platform::WParam(page), 0);
                const Clock::time_point sent = Clock::now();
                const platform::LResult answer =
                    platform::SendMessage(window, kMsgFromHost, host::kCommandShow, kHostWindow);
                answers.push_back(answer == 1 ? Clock::now() - sent : Clock::duration::max());
            }
            done = true;
        });
    }
};

// The drawing reader of a disk behind a slow network: each drawing takes kReadTime.
std::optional<preview::Picture> SlowRead(const std::filesystem::path& path, float scale) {
    std::this_thread::sleep_for(kReadTime);
    return preview::ReadDwgThumbnail(path, 0, 0, scale);
}

class ThumbnailScrollWindowTest : public testing::Test {
protected:
    void SetUp() override {
        base::AppSettings().SetString("Rate", u"1");
        std::filesystem::remove_all(Data());
        ASSERT_EQ(service::WriteSampleDrawings(Data() / "图库" / "门窗", kBlocks).size(),
                  std::size_t(kBlocks));
        std::ofstream(Data() / "Show.xml", std::ios::binary) << "<root><item>图库</item></root>";
    }
    void TearDown() override {
        base::AppSettings().SetString("Rate", u"-1");
        std::filesystem::remove_all(Data());
    }
};

TEST_F(ThumbnailScrollWindowTest, TheHostIsAnsweredAtOnceWhileASlowDiskIsScrolledPageByPage) {
    HostSide host;
    int pages = 0;
    int from = 0, to = -1;
    std::vector<int> unlike;
    base::WindowHandle hostWindow = 0;
    std::vector<ScriptedMainWindow::Step> steps = ScriptedMainWindow::ShowRowThen(
        kGalleryRow, kBlocks,
        [&](ScriptedMainWindow& sw) {
            auto& w = static_cast<ScrollingWindow&>(sw);
            w.List().SetThumbnailReader(SlowRead);
            const int page = w.List().ClientRect().Height();
            pages = (w.List().MaxScroll() + page - 1) / page + 1;
            host.Start(w.Handle(), pages);
        },
        false);
    steps.insert(
        steps.end(),
        {
            {"host done", [&](ScriptedMainWindow&) { return host.done.load(); },
             [&](ScriptedMainWindow& w) {
                 host.thread.join();
                 hostWindow = w.Host()->HostWindow();
             }},
            {"cells read",
             [](ScriptedMainWindow& sw) {
                 return !static_cast<ScrollingWindow&>(sw).List().ReadingCells();
             },
             [&](ScriptedMainWindow& sw) {
                 CDWGListView& list = static_cast<ScrollingWindow&>(sw).List();
                 list.Layout().VisibleRange(from, to);
                 for (int item = from; item <= to; ++item) {
                     const std::optional<preview::Picture> here = preview::ReadDwgThumbnail(
                         list.Model().PathAt(item), 0, 0, base::ScaleFactor());
                     if (!here || !controlstest::SamePixels(list.GetImage(item),
                                                            platform::ImageFromPicture(*here)))
                         unlike.push_back(item);
                 }
             }},
        });
    ScrollingWindow w(std::move(steps), 30000);
    w.SetLaunchFields({});
    const int result = w.DoModal(nullptr);
    host.End();
    ASSERT_EQ(w.timedOutAt, "");
    ASSERT_EQ(result, 42);

    ASSERT_GT(pages, 100) << "2,000 blocks of four columns, three rows a page";
    ASSERT_EQ(host.answers.size(), std::size_t(pages));
    for (std::size_t page = 0; page < host.answers.size(); ++page)
        EXPECT_LE(host.answers[page], kAnswerBound) << "page " << page;
    const auto slowest = *std::max_element(host.answers.begin(), host.answers.end());
    RecordProperty("slowest_answer_us",
                   int(std::chrono::duration_cast<std::chrono::microseconds>(slowest).count()));
    EXPECT_EQ(hostWindow, kHostWindow) << "the host's 3044 took effect";

    EXPECT_EQ(to, kBlocks - 1) << "the last page is on show";
    EXPECT_GE(to - from + 1, 12);
    EXPECT_EQ(unlike, std::vector<int>{}) << "cells unlike those read on the window's thread";
}

} // namespace
