#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "net/UrlEscape.h"
#include "platform/EditBox.h"
#include "platform/ListView.h"
#include "platform/Messages.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/ServiceWindowTest.h"
#include "tools/service/ReferenceService.h"
#include "ui/main/MainIds.h"

namespace {

using Step = ScriptedMainWindow::Step;
using Clock = std::chrono::steady_clock;

// Texts the reference service's sample library finds.
constexpr char16_t kFirstText[] = u"沙发";
constexpr char16_t kSecondText[] = u"椅";
// Searches may wait for a busy machine.
constexpr unsigned kSearchLimitMs = 30000;

// Sent, not posted, as the controls do: the command has run when this returns.
void Command(ScriptedMainWindow& w, unsigned id, unsigned code = 0) {
    platform::SendMessage(w.Handle(), platform::kMsgCommand, platform::MakeCommandParam(id, code),
                          0);
}

platform::EditBox& Box(ScriptedMainWindow& w) {
    return dynamic_cast<platform::EditBox&>(*w.ChildById(ui::ids::kSearchBox));
}

const platform::ListView& ResultList(ScriptedMainWindow& w) {
    return dynamic_cast<const platform::ListView&>(*w.ChildById(ui::ids::kResultList));
}

// Enter in the search box: the box tells the window as it does for a real key.
void PressEnter(ScriptedMainWindow& w) {
    Command(w, ui::ids::kSearchBox, platform::EditBox::kNotifyEnter);
}

bool ResultsShown(ScriptedMainWindow& w) {
    return ResultList(w).IsVisible() && ResultList(w).ItemCount() > 0;
}

// The main window against the reference service in this process, no gallery installed.
class SearchWindowTest : public ServiceWindowTest {
protected:
    void SetUp() override {
        ServiceWindowTest::SetUp();
        WriteText(Data() / "Show.xml", "<root></root>");
    }

    // Steps that open the search tab with a click on the "全库搜索" entry once the catalogue is in,
    // and put the text in the box.
    static std::vector<Step> OpenSearchTab(const std::u16string& text) {
        return {{"catalogue ready",
                 [](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); },
                 [](ScriptedMainWindow& w) {
                     w.Post(platform::kMsgLButtonDown, 0, platform::PackPoint({50, 50}));
                 }},
                {"in the tab", [](ScriptedMainWindow& w) { return w.View().IsSearchTab(); },
                 [text](ScriptedMainWindow& w) { Box(w).SetText(text); }}};
    }
};

std::string SearchContent(const std::u16string& text) {
    return "search_content=" + net::PercentEncode(text) + "&";
}

// Enter, then another text and Enter again after a pause: within 450 ms the second press is
// refused, so only the first text reaches the service; after a longer pause both do.
TEST_F(SearchWindowTest, EnterTwiceWithin450MsRunsOneSearch) {
    struct Case {
        int pauseMs;
        size_t searches;
    } cases[] = {{0, 1}, {200, 1}, {700, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pause " << c.pauseMs << " ms");
        m_service.ClearRequests();
        Clock::time_point firstEnter, resultsAt;
        std::vector<Step> steps = OpenSearchTab(kFirstText);
        steps.push_back({"first Enter", nullptr,
                         [&](ScriptedMainWindow& w) {
                             firstEnter = Clock::now();
                             PressEnter(w);
                             Box(w).SetText(kSecondText);
                         }});
        steps.push_back({"second Enter",
                         [&](ScriptedMainWindow&) {
                             return Clock::now() - firstEnter >=
                                    std::chrono::milliseconds(c.pauseMs);
                         },
                         PressEnter});
        steps.push_back(
            {"results", ResultsShown, [&](ScriptedMainWindow&) { resultsAt = Clock::now(); }});
        // Long enough for a second search to have reached the service and shown its rows.
        steps.push_back({"settled",
                         [&](ScriptedMainWindow& w) {
                             return Clock::now() - resultsAt >= std::chrono::milliseconds(1000) &&
                                    SearchQueries().size() >= c.searches && ResultsShown(w);
                         },
                         nullptr});
        ScriptedMainWindow window(steps, kSearchLimitMs);
        ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
        const std::vector<std::string> queries = SearchQueries();
        ASSERT_EQ(queries.size(), c.searches);
        EXPECT_TRUE(queries[0].starts_with(SearchContent(kFirstText))) << queries[0];
        if (c.searches == 2)
            EXPECT_TRUE(queries[1].starts_with(SearchContent(kSecondText))) << queries[1];
    }
}

// "返回" leaves the tab: the results are gone, and coming back shows an empty list.
TEST_F(SearchWindowTest, BackEmptiesTheResults) {
    int rowsBefore = 0;
    int rowsAfter = -1;
    bool listShownAfter = true;
    std::vector<Step> steps = OpenSearchTab(kFirstText);
    steps.push_back({"Enter", nullptr, PressEnter});
    steps.push_back({"results", ResultsShown,
                     [&](ScriptedMainWindow& w) { rowsBefore = ResultList(w).ItemCount(); }});
    // Back is refused within 450 ms of the search; the step presses again until it is taken.
    steps.push_back({"left",
                     [](ScriptedMainWindow& w) {
                         Command(w, ui::ids::kSearchBack);
                         return !w.View().IsSearchTab();
                     },
                     [](ScriptedMainWindow& w) {
                         w.Post(platform::kMsgLButtonDown, 0, platform::PackPoint({50, 50}));
                     }});
    steps.push_back({"back in the tab",
                     [](ScriptedMainWindow& w) { return w.View().IsSearchTab(); },
                     [&](ScriptedMainWindow& w) {
                         rowsAfter = ResultList(w).ItemCount();
                         listShownAfter = ResultList(w).IsVisible();
                     }});
    ScriptedMainWindow window(steps, kSearchLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_GT(rowsBefore, 0);
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_FALSE(listShownAfter);
}

// Every file below the data folder except the search cache, with its bytes. The window's own
// catalogue and advertisement files are left out: their refresh may run at any time.
std::map<std::string, std::string> FilesOutsideTheCache() {
    std::map<std::string, std::string> files;
    const std::filesystem::path data = base::DataFolder();
    const std::filesystem::path skipped[] = {data / "search", data / "ad",
                                             data / "NewAllGalleryType.xml"};
    for (auto it = std::filesystem::recursive_directory_iterator(data);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (std::find(std::begin(skipped), std::end(skipped), it->path()) != std::end(skipped)) {
            it.disable_recursion_pending();
            continue;
        }
        std::string& bytes = files[it->path().string()];
        if (!it->is_regular_file())
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// A hostile reply (a hundred thousand rows, half of them naming "..", versions naming places
// outside the cache) arrives late: while the worker waits the window goes on answering, and
// afterwards it shows the safe half, scrolls to the end and has changed no file outside the
// search cache.
TEST_F(SearchWindowTest, AHostileReplyLeavesTheWindowAnsweringAndOtherFilesAlone) {
    std::filesystem::create_directories(Data() / "家具" / "沙发");
    std::ofstream(Data() / "家具" / "沙发" / "a.dwg", std::ios::binary) << std::string(2000, 'i');
    std::ofstream(Data() / "version.ini", std::ios::binary) << "[version]\r\n家具=3\r\n";
    std::string reply = "<root nom=\"0\"><ver t=\"99\">..</ver><ver t=\"99\">家具</ver>";
    for (int i = 0; i < 100000; ++i)
        reply += "<item filename=\"b" + std::to_string(i) + ".dwg\" classify=\"" +
                 (i % 2 ? "g" : "..") + "\" subclass=\"s\" download_url=\"" + m_service.BaseUrl() +
                 "/b.dwg\" size=\"2000\"/>";
    m_service.ServeBytes("/gallery/search_gallery2", reply + "</root>", "text/xml; charset=utf-8");
    service::FaultRule late;
    late.pathPrefix = "/gallery/search_gallery2";
    late.kind = service::FaultKind::Delay;
    late.delayMs = 1500;
    m_service.AddFault(late);
    std::map<std::string, std::string> before;

    int ticksWhileWaiting = 0;
    int rows = 0;
    std::vector<Step> steps = OpenSearchTab(u"b");
    // Taken once the window has made its own files at start.
    steps.push_back({"Enter", nullptr, [&](ScriptedMainWindow& w) {
                         before = FilesOutsideTheCache();
                         PressEnter(w);
                     }});
    // The script runs on the window's own timer: each tick is the window handling a message.
    steps.push_back({"answering while the search waits",
                     [&](ScriptedMainWindow& w) {
                         if (!SearchQueries().empty() && !ResultsShown(w))
                             ++ticksWhileWaiting;
                         return ticksWhileWaiting >= 10;
                     },
                     nullptr});
    steps.push_back({"results", ResultsShown,
                     [&](ScriptedMainWindow& w) {
                         rows = ResultList(w).ItemCount();
                         auto& list = const_cast<platform::ListView&>(ResultList(w));
                         list.EnsureVisible(rows - 1);
                     }});
    steps.push_back({"scrolled to the end",
                     [](ScriptedMainWindow& w) {
                         return ResultList(w).ScrollPos() == ResultList(w).MaxScroll();
                     },
                     nullptr});
    ScriptedMainWindow window(steps, kSearchLimitMs);
    ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    EXPECT_EQ(rows, 50000);
    EXPECT_EQ(FilesOutsideTheCache(), before);
}

} // namespace
