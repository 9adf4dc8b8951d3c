#include "tests/catalogue/SearchFixture.h"

#include "catalogue/SearchCache.h"

#include <map>

namespace catalogue::test {
namespace {

using net::test::ReadFile;
using net::test::WriteFile;

// Every file and folder below the scratch folder except the search cache, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& top,
                                            const std::filesystem::path& cache) {
    std::map<std::string, std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(top);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        if (it->path() == cache) {
            it.disable_recursion_pending();
            continue;
        }
        files[it->path().string()] = it->is_regular_file() ? ReadFile(it->path()) : "<dir>";
    }
    return files;
}

std::string Item(const std::string& file, const std::string& gallery, const std::string& category,
                 const std::string& url) {
    return "<item filename=\"" + file + "\" classify=\"" + gallery + "\" subclass=\"" + category +
           "\" download_url=\"" + url + "\" size=\"2000\"/>";
}

class SearchHostileTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        // Sentinels: the data folder's own files, an installed gallery, a folder beside the data
        // folder, and a tiny installed block that "使用" would call broken.
        WriteFile(Data() / "version.ini", "[version]\r\n家具=3\r\n");
        WriteFile(Data() / "RecentlyUse.xml", "<root/>");
        WriteFile(Data() / "家具" / "沙发" / "a.dwg", std::string(2000, 'i'));
        WriteFile(Data() / "家具" / "沙发" / "tiny.dwg", "tiny");
        WriteFile(m_temp / "outside" / "keep.dwg", std::string(2000, 'o'));
        WriteFile(m_temp / "search" / "家具" / "x.dwg", std::string(2000, 'o'));
        m_service.ServeBytes("/b/x.dwg", std::string(2000, 'x'));
        m_url = m_service.BaseUrl() + "/b/x.dwg";
    }
    // Searches, prefetches every row and uses the first 20, runs every download: nothing outside
    // the search cache may change.
    void ExpectOnlyTheCacheChanges(const std::string& reply, const std::string& what) {
        const auto before = Snapshot(m_temp.Path(), SearchFolder(Data()));
        ServeReply(reply);
        ASSERT_TRUE(m_model->Search(u"t" + base::Utf8ToUtf16(what)));
        RunSearch(m_host.searches.size() - 1);
        m_timers.Advance(SearchModel::kFallbackDelayMs);
        const size_t rows = m_model->ResultCount();
        for (size_t row = 0; row < std::min<size_t>(rows, 200); ++row)
            m_model->OnSearchMessage(18, intptr_t(row));
        m_timers.Advance(SearchModel::kPrefetchDelayMs);
        for (size_t row = 0; row < std::min<size_t>(rows, 20); ++row)
            m_model->Use(row);
        for (size_t done = 0; done < m_host.downloads.size(); ++done)
            RunDownload(done);
        for (size_t row = 0; row < std::min<size_t>(rows, 20); ++row)
            m_model->Use(row);
        EXPECT_EQ(Snapshot(m_temp.Path(), SearchFolder(Data())), before) << what;
        for (size_t row = 0; row < rows; ++row) {
            const auto& path = m_model->Result(row).localPath;
            if (m_model->Result(row).status == ResultStatus::Cached)
                EXPECT_TRUE(IsInSearchCache(Data(), path)) << what << " " << path;
        }
    }

    std::string m_url;
};

TEST_F(SearchHostileTest, NamesThatPointOutsideTheCacheChangeNothingOutsideIt) {
    const std::string abs = (m_temp / "outside").string();
    struct Case {
        const char* what;
        std::string reply;
    } cases[] = {
        {"dot-dot versions",
         "<root nom=\"1\"><ver t=\"99\">..</ver><ver t=\"99\">../..</ver><ver t=\"99\">.</ver>"
         "<ver t=\"99\"></ver><ver t=\"99\">" +
             abs + "</ver><ver t=\"99\">家具</ver></root>"},
        {"dot-dot items", "<root nom=\"1\">" + Item("..", "家具", "沙发", m_url) +
                              Item("x.dwg", "..", "..", m_url) +
                              Item("x.dwg", "..", "outside", m_url) +
                              Item("keep.dwg", "../..", "outside", m_url) + "</root>"},
        {"absolute items", "<root nom=\"1\">" + Item("keep.dwg", abs, "x", m_url) +
                               Item(abs + "/keep.dwg", "g", "s", m_url) +
                               Item("x.dwg", "g", abs, m_url) + "</root>"},
        {"separators", "<root nom=\"1\">" + Item("a/b.dwg", "g", "s", m_url) +
                           Item("a\\..\\..\\b.dwg", "g", "s", m_url) +
                           Item("b.dwg", "g/../../..", "s", m_url) +
                           Item("b.dwg", "g", "s\\..", m_url) + "</root>"},
        {"installed names", "<root nom=\"1\">" + Item("tiny.dwg", "家具", "沙发", m_url) +
                                Item("a.dwg", "家具", "沙发", m_url) +
                                Item("ok.dwg", "家具", "沙发", m_url) + "</root>"},
        {"not xml", "<root nom=\"1\"><ver t=\"99\">..</ver><item "},
        {"binary", std::string("\0\xff\xfe<root>\0", 9)},
    };
    for (const Case& c : cases)
        ExpectOnlyTheCacheChanges(c.reply, c.what);
    // The one safe row of "installed names" that was not installed came through the cache.
    EXPECT_TRUE(std::filesystem::exists(SearchFolder(Data()) / "家具" / "沙发" / "ok.dwg"));
}

TEST_F(SearchHostileTest, AHundredThousandItemsAreReadAndOnlyAHundredWait) {
    std::string reply = "<root nom=\"1\"><ver t=\"1\">g</ver>";
    reply.reserve(100000 * 120);
    for (int i = 0; i < 100000; ++i)
        reply += Item("b" + std::to_string(i) + ".dwg", i % 2 ? "g" : "..", "s", m_url);
    ExpectOnlyTheCacheChanges(reply + "</root>", "100,000 items");
    EXPECT_EQ(m_model->ResultCount(), 50000u); // the ".." half is refused
    EXPECT_LE(m_model->WaitingTasks(), SearchModel::kMaxWaitingTasks);
}

// A reply far longer than any real answer is refused whole: the search fails as if the network
// had, and nothing it names is created, deleted or downloaded, not even in the search cache.
TEST_F(SearchHostileTest, AFiftyMegabyteReplyFailsTheSearchAndChangesNothing) {
    WriteFile(SearchFolder(Data()) / "家具" / "old.dwg", std::string(2000, 'c'));
    std::string reply = "<root nom=\"1\"><ver t=\"99\">家具</ver>";
    const std::string item = Item("x.dwg", "g", "s", m_url);
    reply.reserve((50u << 20) + item.size() + 16);
    while (reply.size() < (50u << 20))
        reply += item;
    const auto before = Snapshot(m_temp.Path(), m_temp / "none");
    ServeReply(reply + "</root>");
    ASSERT_TRUE(m_model->Search(u"x"));
    RunSearch(m_host.searches.size() - 1);
    EXPECT_EQ(m_model->State(), SearchState::Failed);
    EXPECT_EQ(m_model->ResultCount(), 0u);
    EXPECT_TRUE(m_host.downloads.empty());
    EXPECT_EQ(Snapshot(m_temp.Path(), m_temp / "none"), before);
}

} // namespace
} // namespace catalogue::test
