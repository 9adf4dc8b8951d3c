#include "tests/catalogue/SearchFixture.h"

#include "catalogue/SearchCache.h"

namespace catalogue::test {
namespace {

using net::test::ReadFile;
using net::test::WriteFile;

bool AllContain(const std::vector<std::string>& names, const std::string& part) {
    return !names.empty() &&
           std::all_of(
               names.begin(), names.end(),
               [&](const std::string& n) {
                   std::string lower = n;
                   for (char& c : lower)
                       c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                   return lower.find(part) != std::string::npos;
               });
}

std::string Item(const std::string& file, const std::string& url, size_t size,
                 const std::string& gallery = "家具", const std::string& category = "沙发") {
    return "<item filename=\"" + file + "\" classify=\"" + gallery + "\" subclass=\"" + category +
           "\" download_url=\"" + url + "\" size=\"" + std::to_string(size) + "\"/>";
}

using SearchModelTest = SearchFixture;

TEST_F(SearchModelTest, ResultsArriveWithTheirPathsAndStatuses) {
    SearchNow(u"沙发");
    EXPECT_EQ(m_model->State(), SearchState::Idle);
    ASSERT_GT(m_model->ResultCount(), 3u);
    EXPECT_TRUE(AllContain(Names(), "沙发"));
    for (size_t row = 0; row < m_model->ResultCount(); ++row) {
        const SearchResult& result = m_model->Result(row);
        EXPECT_EQ(result.status, ResultStatus::Missing);
        EXPECT_TRUE(result.prefetch);
        EXPECT_GT(result.size, 1025);
        EXPECT_EQ(result.localPath,
                  CachePath(Data(), result.gallery, result.category, result.name));
    }
    EXPECT_TRUE(std::filesystem::exists(Data() / "search" / "ver.ini"));

    SearchNow(u"no such block");
    EXPECT_EQ(m_model->State(), SearchState::NoMatch);
    EXPECT_EQ(m_model->ResultCount(), 0u);
}

TEST_F(SearchModelTest, TheSameTextWhileRunningDoesNothing) {
    ASSERT_TRUE(m_model->Search(u"沙发"));
    EXPECT_FALSE(m_model->Search(u"沙发"));
    EXPECT_EQ(m_host.searches.size(), 1u);
    EXPECT_EQ(m_model->State(), SearchState::Running);
    RunSearch(0);
    EXPECT_FALSE(m_model->IsSearchRunning());
    EXPECT_TRUE(m_model->Search(u"沙发")); // done: the same text searches again
    EXPECT_EQ(m_host.searches.size(), 2u);
}

TEST_F(SearchModelTest, AnEmptyTextLetsTheRunningSearchFinish) {
    ASSERT_TRUE(m_model->Search(u"沙发"));
    EXPECT_FALSE(m_model->Search(u""));
    RunSearch(0);
    EXPECT_EQ(m_model->State(), SearchState::Idle);
    EXPECT_TRUE(AllContain(Names(), "沙发"));
}

TEST_F(SearchModelTest, AnotherTextDropsTheOlderGenerationsResults) {
    for (bool olderEndsFirst : {false, true}) {
        m_host.searches.clear();
        ASSERT_TRUE(m_model->Search(u"沙发"));
        ASSERT_TRUE(m_model->Search(u"Block_1"));
        ASSERT_EQ(m_host.searches.size(), 2u);
        EXPECT_LT(m_host.searches[0].generation, m_host.searches[1].generation);
        if (olderEndsFirst) {
            RunSearch(0);
            EXPECT_EQ(m_model->State(), SearchState::Running) << "the older reply is dropped";
            EXPECT_EQ(m_model->ResultCount(), 0u);
            RunSearch(1);
        } else {
            RunSearch(1);
            RunSearch(0);
        }
        EXPECT_EQ(m_model->State(), SearchState::Idle);
        EXPECT_TRUE(AllContain(Names(), "block_1")) << olderEndsFirst;
    }
}

TEST_F(SearchModelTest, RowsOfANomZeroReplyAreNeverPrefetched) {
    const std::string block(2000, 'b');
    m_service.ServeBytes("/b/1.dwg", block);
    m_service.ServeBytes("/b/2.dwg", block);
    for (const char* nom : {"0", "1"}) {
        m_host.downloads.clear();
        ServeReply(std::string("<root nom=\"") + nom + "\"><ver t=\"1\">家具</ver>" +
                   Item("a1.dwg", m_service.BaseUrl() + "/b/1.dwg", 2000) +
                   Item("a2.dwg", m_service.BaseUrl() + "/b/2.dwg", 2000) + "</root>");
        SearchNow(nom == std::string("0") ? u"x" : u"y");
        ASSERT_EQ(m_model->ResultCount(), 2u);
        for (size_t row = 0; row < 2; ++row)
            m_model->OnSearchMessage(18, intptr_t(row));
        m_timers.Advance(SearchModel::kPrefetchDelayMs);
        if (nom == std::string("0")) {
            EXPECT_TRUE(m_host.downloads.empty());
            EXPECT_EQ(m_model->Result(0).status, ResultStatus::Missing);
            continue;
        }
        ASSERT_EQ(m_host.downloads.size(), 2u);
        EXPECT_EQ(m_model->Result(1).status, ResultStatus::Downloading);
        RunDownload(0);
        RunDownload(1);
        EXPECT_EQ(m_model->Result(1).status, ResultStatus::Cached);
        EXPECT_EQ(ReadFile(m_model->Result(1).localPath), block);
        EXPECT_EQ(m_host.thumbnails, (std::vector<size_t>{0, 1}));
    }
}

TEST_F(SearchModelTest, OnlyVisibleMissingRowsArePrefetchedAfterTheDelay) {
    SearchNow(u"沙发");
    ASSERT_GT(m_model->ResultCount(), 3u);
    m_host.visibleRows = 2;
    for (size_t row : {0, 1, 2, 1})
        m_model->OnSearchMessage(18, intptr_t(row));
    m_timers.Advance(SearchModel::kPrefetchDelayMs - 1);
    EXPECT_TRUE(m_host.downloads.empty());
    m_timers.Advance(1);
    ASSERT_EQ(m_host.downloads.size(), 2u);
    EXPECT_EQ(m_model->Result(2).status, ResultStatus::Missing);
}

TEST_F(SearchModelTest, UseDownloadsTheBlockWithProgressThenInsertsIt) {
    SearchNow(u"沙发");
    ASSERT_GT(m_model->ResultCount(), 0u);
    EXPECT_FALSE(m_model->Use(0).has_value());
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Downloading);
    EXPECT_FALSE(m_model->Result(0).prefetch);
    ASSERT_EQ(m_host.downloads.size(), 1u);
    RunDownload(0);
    const SearchResult& result = m_model->Result(0);
    EXPECT_EQ(result.status, ResultStatus::Cached);
    EXPECT_GE(result.progress, 8);
    EXPECT_EQ(std::filesystem::file_size(result.localPath), uintmax_t(result.size));
    EXPECT_TRUE(IsInSearchCache(Data(), result.localPath));
    EXPECT_EQ(m_model->Use(0), std::optional(result.localPath));
    EXPECT_TRUE(m_model->CanCollect(0));
    m_model->AddCollected(result.localPath);
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Collected);
    EXPECT_FALSE(m_model->CanCollect(0));
}

TEST_F(SearchModelTest, ABlockInAnInstalledGalleryIsReportedWithItsInstalledPath) {
    SearchNow(u"沙发");
    ASSERT_GT(m_model->ResultCount(), 0u);
    const SearchResult first = m_model->Result(0);
    const auto installed = Data() / base::Utf16ToUtf8(first.gallery) /
                           base::Utf16ToUtf8(first.category) / base::Utf16ToUtf8(first.name);
    WriteFile(installed, std::string(2000, 'i'));
    WriteFile(first.localPath, std::string(2000, 'c')); // and a cached copy
    SearchNow(u"沙发");
    EXPECT_EQ(m_model->Result(0).localPath, installed);
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Installed);
}

TEST_F(SearchModelTest, ADownloadUnder1025BytesFailsAndIsDeleted) {
    struct Case {
        size_t bytes;
        DownloadOutcome outcome;
    } cases[] = {{1000, DownloadOutcome::Failed},
                 {1024, DownloadOutcome::Failed},
                 {1025, DownloadOutcome::Downloaded}};
    for (const Case& c : cases) {
        m_service.ServeBytes("/b/x.dwg", std::string(c.bytes, 'x'));
        DownloadTask task{7, base::Utf8ToUtf16(m_service.BaseUrl() + "/b/x.dwg"),
                          Data() / "search" / "g" / std::to_string(c.bytes) / "x.dwg"};
        EXPECT_EQ(RunResultDownload(m_client, task, m_queue), c.outcome) << c.bytes;
        EXPECT_EQ(std::filesystem::exists(task.target), c.outcome == DownloadOutcome::Downloaded);
    }
}

TEST_F(SearchModelTest, AFailedUserDownloadShowsForThreeSecondsAndABackgroundOneStops) {
    m_service.ServeBytes("/b/small.dwg", std::string(1000, 's'));
    ServeReply("<root nom=\"1\">" + Item("a.dwg", m_service.BaseUrl() + "/b/small.dwg", 1000) +
               Item("b.dwg", m_service.BaseUrl() + "/b/small.dwg", 1000, "家具", "床") + "</root>");
    SearchNow(u"a");
    ASSERT_EQ(m_model->ResultCount(), 2u);
    m_model->Use(0);                 // user-started
    m_model->OnSearchMessage(18, 1); // background
    m_timers.Advance(SearchModel::kPrefetchDelayMs);
    ASSERT_EQ(m_host.downloads.size(), 2u);
    RunDownload(0);
    RunDownload(1);
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Failed);
    EXPECT_EQ(m_model->Result(1).status, ResultStatus::Missing);
    EXPECT_FALSE(m_model->Result(1).prefetch);
    EXPECT_FALSE(std::filesystem::exists(m_model->Result(0).localPath));
    m_timers.Advance(SearchModel::kFailureShownMs - 1);
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Failed);
    m_timers.Advance(1);
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Missing);
}

TEST_F(SearchModelTest, AtMost100WaitAnd15RunAtOnce) {
    std::string xml = "<root nom=\"1\">";
    for (int i = 0; i < 130; ++i)
        xml += Item("b" + std::to_string(i) + ".dwg", m_service.BaseUrl() + "/b/big.dwg", 2000);
    m_service.ServeBytes("/b/big.dwg", std::string(2000, 'b'));
    ServeReply(xml + "</root>");
    SearchNow(u"b");
    ASSERT_EQ(m_model->ResultCount(), 130u);
    for (size_t row = 0; row < 130; ++row)
        m_model->Use(row);
    EXPECT_EQ(m_host.downloads.size(), 15u);
    EXPECT_EQ(m_model->WaitingTasks(), 100u);
    EXPECT_EQ(m_model->Result(114).status, ResultStatus::Downloading);
    EXPECT_EQ(m_model->Result(115).status, ResultStatus::Missing); // refused
    RunDownload(0);
    EXPECT_EQ(m_host.downloads.size(), 16u); // the next waiting task starts
    EXPECT_EQ(m_model->WaitingTasks(), 99u);
    EXPECT_NE(m_host.downloads[15].id, m_host.downloads[0].id);

    m_model->Leave(); // the waiting tasks are dropped, the running ones end harmlessly
    EXPECT_EQ(m_model->WaitingTasks(), 0u);
    EXPECT_EQ(m_model->ResultCount(), 0u);
    RunDownload(1);
    EXPECT_EQ(m_host.downloads.size(), 16u);
}

TEST_F(SearchModelTest, AFailedSearchShowsTheFailureThenTheLocalResults) {
    const auto mirror = Data() / "1024_收藏";
    WriteFile(mirror / "门窗" / "Door.dwg", std::string(2000, 'd'));
    auto root = MakeNode(u"", u"Halvorsund", Data(), kKindDir);
    root->Adopt(MakeNode(u"Halvorsund", u"建筑门窗", Data() / "建筑门窗", kKindDir))
        .Adopt(MakeNode(u"建筑门窗", u"平开门", Data() / "建筑门窗" / "平开门", kKindDir))
        .Adopt(MakeNode(u"平开门", u"door-02", Data() / "建筑门窗/平开门/door-02.dwg", kKindFile));
    m_model->SetLibrary(*root);
    m_model->SetFavoritesMirror(mirror);

    struct Case {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"status 500",
         [&] {
             m_service.AddFault(
                 {"/gallery/search_gallery2", "", "", service::FaultKind::Status500});
         }},
        {"not XML", [&] { ServeReply("this is not xml <root"); }},
        {"empty", [&] { ServeReply(""); }},
    };
    for (const Case& c : cases) {
        c.breakIt();
        SearchNow(u"DOOR");
        EXPECT_EQ(m_model->State(), SearchState::Failed) << c.what;
        m_timers.Advance(SearchModel::kFallbackDelayMs - 1);
        EXPECT_EQ(m_model->State(), SearchState::Failed) << c.what;
        m_timers.Advance(1);
        EXPECT_EQ(m_model->State(), SearchState::Idle) << c.what;
        EXPECT_EQ(Names(), (std::vector<std::string>{"Door.dwg", "door-02.dwg"})) << c.what;
        EXPECT_EQ(m_model->Result(0).gallery, u"我的收藏");
        EXPECT_EQ(m_model->Result(0).status, ResultStatus::Collected);
        EXPECT_EQ(m_model->Result(1).status, ResultStatus::Installed);
        m_service.ClearFaults();
    }
}

TEST_F(SearchModelTest, LocalRowsAreMadeWhenReadWithTheCollectedPathsOfThatMoment) {
    auto root = MakeNode(u"", u"Halvorsund", Data(), kKindDir);
    auto& sub = root->Adopt(MakeNode(u"Halvorsund", u"门窗", Data() / "门窗", kKindDir))
                    .Adopt(MakeNode(u"门窗", u"平开门", Data() / "门窗" / "平开门", kKindDir));
    for (const char* name : {"门-1", "门-2", "窗-3", "门-4"})
        sub.Adopt(MakeNode(u"平开门", base::Utf8ToUtf16(name),
                           sub.path / (std::string(name) + ".dwg"), kKindFile));
    auto library = std::make_shared<LocalLibrary>();
    library->Load(LocalLibrary::CollectDrawings(*root));
    m_model->SetLibrary(library);
    ASSERT_TRUE(m_model->Search(u"men")); // the service search is never run here
    m_model->SearchLocal();
    ASSERT_EQ(m_model->ResultCount(), 3u);
    EXPECT_EQ(m_model->State(), SearchState::Idle);
    m_model->AddCollected(sub.path / "门-4.dwg"); // before its row is made
    library.reset();
    m_model->SetLibrary(*root); // the rows shown keep the library they came from
    EXPECT_EQ(m_model->Result(2).name, u"门-4.dwg");
    EXPECT_EQ(m_model->Result(2).status, ResultStatus::Collected);
    EXPECT_EQ(m_model->Result(0).status, ResultStatus::Installed);
    EXPECT_EQ(m_model->Result(1).category, u"平开门");
    EXPECT_EQ(m_model->Result(1).gallery, u"门窗");
}

TEST_F(SearchModelTest, FavoritesHitsComeFirstAndFindDoorByDoorOrPinyin) {
    const auto mirror = Data() / "1024_收藏";
    WriteFile(mirror / "常用" / "Door.dwg", std::string(2000, 'd'));
    WriteFile(mirror / "常用" / "旧沙发.dwg", std::string(2000, 'd'));
    m_model->SetFavoritesMirror(mirror);
    SearchNow(u"沙发");
    ASSERT_GT(m_model->ResultCount(), 1u);
    EXPECT_EQ(m_model->Result(0).name, u"旧沙发.dwg");
    EXPECT_EQ(m_model->Result(0).category, u"常用");
    EXPECT_EQ(m_model->Result(0).downloadUrl, u"");
    EXPECT_NE(m_model->Result(1).gallery, u"我的收藏");

    struct Case {
        const char16_t* text;
        const char* first;
    } cases[] = {{u"door", "Door.dwg"}, {u"jsf", "旧沙发.dwg"}, {u"shafa", "旧沙发.dwg"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_model->Search(c.text));
        m_service.AddFault(
            {"/gallery/search_gallery2", "", "", service::FaultKind::Status500, 0, 1});
        RunSearch(m_host.searches.size() - 1);
        m_timers.Advance(SearchModel::kFallbackDelayMs);
        ASSERT_GE(m_model->ResultCount(), 1u);
        EXPECT_EQ(Names().front(), c.first);
    }
}

} // namespace
} // namespace catalogue::test
