#include "catalogue/Ads.h"

#include "base/TextConvert.h"
#include "tests/net/ServiceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace catalogue {
namespace {

using net::test::ReadFile;
using net::test::WriteFile;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// What a stored picture holds before a fetch, so a replaced one is told apart.
constexpr std::string_view kOldPicture = "old picture";

std::string Mark(std::string_view text) {
    return "\xEF\xBB\xBF" + std::string(text);
}

class AdsTest : public net::test::ServiceFixture {
protected:
    std::filesystem::path Data() const { return m_temp / "docs" / "Halvorsund"; }
    std::filesystem::path Folder() const { return Data() / "ad"; }
    std::filesystem::path File() const { return Folder() / "ad.xml"; }
    std::filesystem::path Png(const std::string& gallery) const {
        return Folder() / (gallery + ".png");
    }
    std::string PictureUrl(const std::string& file) const {
        return m_service.BaseUrl() + "/adpic/" + file;
    }

    bool Fetch() { return FetchAds(m_client, m_root, Data(), m_board); }
    // How many pictures the last fetches asked the service for.
    int PictureRequests() const {
        const auto requests = m_service.Requests();
        return int(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            return request.path.rfind("/adpic/", 0) == 0;
        }));
    }
    AdItem Stored(const std::string& gallery) const {
        return m_board.Find(base::Utf8ToUtf16(gallery)).value_or(AdItem{});
    }
    // Writes ad.xml with one active item and its picture, then loads it.
    void StoreOne(const std::string& gallery, const std::string& ver, const std::string& url) {
        WriteFile(File(), Mark("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r<item on=\"1\" "
                               "name=\"N\" url=\"" +
                               url + "\" target=\"http://t/\" ver=\"" + ver + "\" >" + gallery +
                               "</item>\r</root>\r"));
        WriteFile(Png(gallery), kOldPicture);
        ASSERT_TRUE(LoadAds(Data(), m_board));
    }

    AdBoard m_board;
};

TEST_F(AdsTest, TheServiceTableIsFetchedWithItsPicturesAndSavedBack) {
    ASSERT_TRUE(Fetch());
    const auto requests = m_service.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().path, "/gallery/gad");
    EXPECT_EQ(requests.front().query, "type=%E4%BC%81%E4%B8%9A&img_type=0");
    EXPECT_EQ(PictureRequests(), 3);

    const AdItem item = Stored("卫浴洁具");
    EXPECT_TRUE(item.on);
    EXPECT_EQ(item.name, u"卫浴新品推荐");
    EXPECT_EQ(item.ver, u"1");
    EXPECT_EQ(item.url, base::Utf8ToUtf16(PictureUrl("%E5%8D%AB%E6%B5%B4%E6%B4%81%E5%85%B7.png")));
    EXPECT_EQ(item.target, base::Utf8ToUtf16(m_service.BaseUrl() +
                                             "/adpage/%E5%8D%AB%E6%B5%B4%E6%B4%81%E5%85%B7"));
    EXPECT_EQ(item.picture, Png("卫浴洁具"));
    EXPECT_EQ(ReadFile(Png("卫浴洁具")).substr(0, 8), kPngSignature);

    ASSERT_TRUE(SaveAds(Data(), m_board));
    AdBoard again;
    ASSERT_TRUE(LoadAds(Data(), again));
    EXPECT_EQ(again.Snapshot(), m_board.Snapshot());
}

TEST_F(AdsTest, APictureIsFetchedAgainOnlyForAnOlderVersionAnotherUrlOrAMissingFile) {
    struct Case {
        const char* what;
        const char* storedVer;
        const char* replyVer;
        bool sameUrl;
        bool pictureOnDisk;
        bool downloaded;
    };
    const Case cases[] = {
        {"same version", "3", "3", true, true, false},
        {"older version", "3", "2", true, true, true},
        {"newer version", "3", "5", true, true, false},
        {"another url", "3", "5", false, true, true},
        {"picture gone", "3", "3", true, false, true},
        {"versions read as leading integers", "03", "3x", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_board.Replace({});
        m_service.SetAds({{.gallery = "家具", .name = "N", .ver = c.replyVer, .picture = "p.png"}});
        StoreOne("家具", c.storedVer, PictureUrl(c.sameUrl ? "p.png" : "old.png"));
        if (!c.pictureOnDisk)
            std::filesystem::remove(Png("家具"));
        m_service.ClearRequests();

        ASSERT_TRUE(Fetch());
        EXPECT_EQ(PictureRequests(), c.downloaded ? 1 : 0);
        const std::string picture = ReadFile(Png("家具"));
        if (c.downloaded)
            EXPECT_EQ(picture.substr(0, 8), kPngSignature);
        else
            EXPECT_EQ(picture, kOldPicture);
        const AdItem item = Stored("家具");
        EXPECT_EQ(item.ver, base::Utf8ToUtf16(c.replyVer)) << "the reply's version is stored";
        EXPECT_EQ(item.url, base::Utf8ToUtf16(PictureUrl("p.png")));
        EXPECT_EQ(item.picture, Png("家具"));
        EXPECT_TRUE(item.on);
    }
}

TEST_F(AdsTest, AGalleryMissingFromTheReplyIsSwitchedOffAndLeavesTheFile) {
    StoreOne("旧图库", "1", PictureUrl("x.png"));
    m_service.SetAds({{.gallery = "家具", .name = "N", .ver = "1"}});
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(Stored("旧图库").on);
    EXPECT_FALSE(m_board.IsActive(u"旧图库"));
    EXPECT_TRUE(m_board.IsActive(u"家具"));
    ASSERT_TRUE(SaveAds(Data(), m_board));
    const std::string saved = ReadFile(File());
    EXPECT_EQ(saved.find("旧图库"), std::string::npos);
    EXPECT_NE(saved.find(">家具</item>"), std::string::npos);
}

TEST_F(AdsTest, AnItemSwitchedOffByTheReplyIsKeptButNotShownOrSaved) {
    m_service.SetAds({{.gallery = "A", .name = "N", .ver = "1", .on = "0"},
                      {.gallery = "B", .name = "N", .ver = "1", .on = "yes"}});
    ASSERT_TRUE(Fetch());
    EXPECT_FALSE(m_board.IsActive(u"A"));
    EXPECT_FALSE(m_board.IsActive(u"B")) << "only \"1\" is active";
    ASSERT_TRUE(m_board.Find(u"A").has_value());
    ASSERT_TRUE(SaveAds(Data(), m_board));
    EXPECT_EQ(ReadFile(File()),
              Mark("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r</root>\r"));
}

TEST_F(AdsTest, TheFileIsWrittenByteForByteWithEscapesAndLoneCarriageReturns) {
    AdBoard::Map map;
    map[u"b&<z>"] = {.name = u"名 \"q\" 'a'",
                     .url = u"http://h/p?a=1&b=2",
                     .target = u"https://t/<x>",
                     .ver = u"7",
                     .on = true};
    map[u"a"] = {.name = u"N", .url = u"u", .target = u"t", .ver = u"", .on = true};
    map[u"off"] = {.name = u"gone", .on = false};
    m_board.Replace(map);
    ASSERT_TRUE(SaveAds(Data(), m_board));
    EXPECT_EQ(ReadFile(File()),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r"
              "<item on=\"1\" name=\"N\" url=\"u\" target=\"t\" ver=\"\" >a</item>\r"
              "<item on=\"1\" name=\"名 &quot;q&quot; &apos;a&apos;\" "
              "url=\"http://h/p?a=1&amp;b=2\" target=\"https://t/&lt;x&gt;\" ver=\"7\" "
              ">b&amp;&lt;z&gt;</item>\r"
              "</root>\r");

    AdBoard loaded;
    ASSERT_TRUE(LoadAds(Data(), loaded));
    map.erase(u"off");
    EXPECT_EQ(loaded.Snapshot(), map) << "what is written reads back the same";
}

TEST_F(AdsTest, LoadingStartsEmptyWithoutAFolderOrAReadableFile) {
    EXPECT_FALSE(LoadAds(Data(), m_board));
    EXPECT_TRUE(std::filesystem::is_directory(Folder())) << "the folder is made";
    EXPECT_TRUE(m_board.Snapshot().empty());

    for (const char* text : {"", "<root><item on=\"1\">A</item>", "not xml"}) {
        WriteFile(File(), text);
        EXPECT_FALSE(LoadAds(Data(), m_board)) << text;
        EXPECT_TRUE(m_board.Snapshot().empty()) << text;
    }
}

TEST_F(AdsTest, AFailedRequestChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(service::ReferenceService&)> arrange;
    };
    const Case cases[] = {
        {"status 500",
         [](auto& s) {
             s.AddFault({"/gallery/gad", "", "", service::FaultKind::Status500});
         }},
        {"dropped",
         [](auto& s) {
             s.AddFault({"/gallery/gad", "", "", service::FaultKind::DropMidBody});
         }},
        {"truncated",
         [](auto& s) {
             s.AddFault({"/gallery/gad", "", "", service::FaultKind::Truncate});
         }},
        {"not XML",
         [](auto& s) { s.ServeBytes("/gallery/gad", "Service Unavailable", "text/plain"); }},
        {"an error page",
         [](auto& s) {
             s.ServeBytes("/gallery/gad", "<html><body>busy</body></html>", "text/html");
         }},
        {"cut short",
         [](auto& s) { s.ServeBytes("/gallery/gad", "<root><item on=\"1\">", "text/xml"); }},
        {"empty", [](auto& s) { s.ServeBytes("/gallery/gad", "", "text/xml"); }},
        {"no service", [](auto& s) { s.Stop(); }},
    };
    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(SaveAds(Data(), m_board));
    const std::string file = ReadFile(File());
    const std::string picture = ReadFile(Png("园林植物"));
    const AdBoard::Map before = m_board.Snapshot();
    ASSERT_EQ(before.size(), 3u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(m_service);
        EXPECT_FALSE(Fetch());
        EXPECT_EQ(m_board.Snapshot(), before) << "every advertisement stays active";
        ASSERT_TRUE(SaveAds(Data(), m_board));
        EXPECT_EQ(ReadFile(File()), file);
        EXPECT_EQ(ReadFile(Png("园林植物")), picture);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 4);
        m_service.ClearFaults();
    }
}

// Every file below root, with its bytes.
std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        files[std::filesystem::relative(entry.path(), root).string()] =
            entry.is_regular_file() ? ReadFile(entry.path()) : "<folder>";
    return files;
}

TEST_F(AdsTest, HostileGalleryNamesNeverReachOutsideTheAdvertisementFolder) {
    // Files where a hostile name would lead a picture, each a sentinel that must stay as it is.
    const std::filesystem::path docs = m_temp / "docs";
    WriteFile(docs / "outside.png", "sentinel 1");
    WriteFile(Data() / "escape.png", "sentinel 2");
    WriteFile(Data() / "sub" / "x.png", "sentinel 3");
    WriteFile(Folder() / "..png", "sentinel 4");
    WriteFile(Folder() / "...png", "sentinel 5");
    const std::string absolute = (docs / "outside").string();
    m_service.SetAds({
        {.gallery = "../escape", .ver = "1", .picture = "p.png"},
        {.gallery = "..", .ver = "1", .picture = "p.png"},
        {.gallery = ".", .ver = "1", .picture = "p.png"},
        {.gallery = "", .ver = "1", .picture = "p.png"},
        {.gallery = "../sub/x", .ver = "1", .picture = "p.png"},
        {.gallery = "..\\escape", .ver = "1", .picture = "p.png"},
        {.gallery = absolute, .ver = "1", .picture = "p.png"},
        {.gallery = "good", .ver = "1", .picture = "p.png"},
    });
    auto before = Tree(docs);

    ASSERT_TRUE(Fetch());
    ASSERT_TRUE(SaveAds(Data(), m_board));
    auto after = Tree(docs);
    EXPECT_EQ(after.erase("Halvorsund/ad/good.png"), 1u);
    EXPECT_EQ(after.erase("Halvorsund/ad/ad.xml"), 1u);
    EXPECT_EQ(after, before) << "nothing else was made, changed or deleted";
    EXPECT_EQ(m_board.Snapshot().size(), 1u);

    // The same names in a stored file are skipped on loading.
    WriteFile(File(), "<root><item on=\"1\">../escape</item><item on=\"1\">..</item>"
                      "<item on=\"1\">a/b</item><item on=\"1\">ok</item></root>");
    AdBoard loaded;
    ASSERT_TRUE(LoadAds(Data(), loaded));
    EXPECT_EQ(loaded.Snapshot().size(), 1u);
    EXPECT_TRUE(loaded.IsActive(u"ok"));
}

TEST(AdTileTest, ItemZeroIsTheAdvertisementOnlyWithABlockBehindIt) {
    struct Case {
        std::size_t shown;
        bool placeholder;
        bool tile;
    };
    const Case cases[] = {
        {.shown = 0, .placeholder = false, .tile = false},
        {.shown = 1, .placeholder = true, .tile = false}, // the advertisement alone
        {.shown = 2, .placeholder = true, .tile = true},
        {.shown = 2, .placeholder = false, .tile = false},
        {.shown = 9, .placeholder = true, .tile = true},
    };
    AdBoard board;
    board.Replace({{u"G", {.name = u"ad", .target = u"http://t/", .on = true}}});
    for (const Case& c : cases) {
        AdItem item{.name = u"before"};
        EXPECT_EQ(GetAdItem(board, u"G", c.shown, c.placeholder, item), c.tile) << c.shown;
        EXPECT_EQ(item.name, c.tile ? u"ad" : u"before") << c.shown;
    }
    AdItem item{.name = u"before"};
    EXPECT_TRUE(GetAdItem(board, u"other", 2, true, item));
    EXPECT_EQ(item, AdItem{}) << "a gallery without a record gets an empty one";
}

} // namespace
} // namespace catalogue
