#include "base/IniFile.h"
#include "base/TextConvert.h"
#include "catalogue/LocalSearch.h"
#include "catalogue/NameIndex.h"
#include "catalogue/PinyinKeys.h"
#include "catalogue/SearchCache.h"
#include "catalogue/SearchJobs.h"
#include "catalogue/SearchReply.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

using net::test::TempFolder;
using net::test::WriteFile;

std::string U8(std::u16string_view text) {
    return base::Utf16ToUtf8(text);
}
std::u16string U16(std::string_view text) {
    return base::Utf8ToUtf16(text);
}

// ---- The request and the reply -----------------------------------------------------------------

TEST(SearchReplyTest, TheTextTravelsPercentEncodedAsUtf8) {
    struct Case {
        const char* text;
        const char* query;
    } cases[] = {
        {"door", "door"},
        {"门窗", "%E9%97%A8%E7%AA%97"},
        {"a b&excepts=x#y", "a%20b%26excepts%3Dx%23y"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U8(SearchUrl(u"http://h:1", U16(c.text))),
                  std::string("http://h:1/gallery/search_gallery2?search_content=") + c.query +
                      "&excepts=")
            << c.text;
}

TEST(SearchReplyTest, ReadsVersionsThenTheItemsAfterTheLastVersion) {
    SearchReply reply = ReadSearchReply(
        u"<?xml version=\"1.0\"?><root nom=\"1\">"
        u"<ver t=\"3\">家具</ver>"
        u"<item filename=\"early.dwg\" classify=\"家具\" subclass=\"床\" download_url=\"u0\" "
        u"size=\"9\"/>"
        u"<ver t=\"12x\">园林植物</ver>"
        u"<item filename=\"Door.DWG\" classify=\"家具\" subclass=\"沙发\" download_url=\"u1\" "
        u"size=\"2048\"/>"
        u"<item filename=\"b.dwg\" classify=\"园林植物\" subclass=\"乔木\" download_url=\"u2\"/>"
        u"</root>");
    ASSERT_TRUE(reply.ok);
    EXPECT_TRUE(reply.prefetch);
    ASSERT_EQ(reply.versions.size(), 2u);
    EXPECT_EQ(reply.versions[0].name, u"家具");
    EXPECT_EQ(reply.versions[0].t, 3);
    EXPECT_EQ(reply.versions[1].t, 12);
    ASSERT_EQ(reply.items.size(), 2u); // "early.dwg" stands before the last "ver"
    EXPECT_EQ(reply.items[0].fileName, u"Door.DWG");
    EXPECT_EQ(reply.items[0].gallery, u"家具");
    EXPECT_EQ(reply.items[0].category, u"沙发");
    EXPECT_EQ(reply.items[0].downloadUrl, u"u1");
    EXPECT_EQ(reply.items[0].size, 2048);
    EXPECT_EQ(reply.items[1].size, 0);
}

TEST(SearchReplyTest, NomZeroSwitchesPrefetchOff) {
    EXPECT_FALSE(ReadSearchReply(u"<root nom=\"0\"/>").prefetch);
    EXPECT_TRUE(ReadSearchReply(u"<root nom=\"00\"/>").prefetch);
    EXPECT_TRUE(ReadSearchReply(u"<root/>").prefetch);
}

TEST(SearchReplyTest, EmptyOrMalformedRepliesFail) {
    for (const char16_t* text : {u"", u"not xml at all", u"<root><item></root>", u"<a/><b/>"})
        EXPECT_FALSE(ReadSearchReply(text).ok) << U8(text);
    EXPECT_TRUE(ReadSearchReply(u"<other/>").ok); // well-formed, finds nothing
    EXPECT_TRUE(ReadSearchReply(u"<other/>").items.empty());
}

TEST(SearchReplyTest, NamesThatCouldLeaveTheirFolderAreRefused) {
    const char16_t* hostile[] = {u"", u".", u"..", u"/etc", u"a/b", u"a\\b", u"../x"};
    for (const char16_t* name : hostile) {
        const std::u16string n = name;
        const std::u16string item = u"<item filename=\"f.dwg\" classify=\"g\" subclass=\"s\"/>";
        std::u16string xml = u"<root><ver t=\"9\">" + n + u"</ver>" + item + u"<item filename=\"" +
                             n +
                             u"\" classify=\"g\" subclass=\"s\"/><item filename=\"f.dwg\" "
                             u"classify=\"" +
                             n +
                             u"\" subclass=\"s\"/><item filename=\"f.dwg\" classify=\"g\" "
                             u"subclass=\"" +
                             n + u"\"/></root>";
        SearchReply reply = ReadSearchReply(xml);
        EXPECT_TRUE(reply.versions.empty()) << U8(n);
        EXPECT_EQ(reply.items.size(), 1u) << U8(n);
        EXPECT_EQ(reply.refused, 4u) << U8(n);
    }
    // A NUL inside an attribute value.
    std::u16string nul = u"<root><item filename=\"a";
    nul += char16_t(0);
    nul += u"b\" classify=\"g\" subclass=\"s\"/></root>";
    EXPECT_TRUE(ReadSearchReply(nul).items.empty());
}

// ---- The search cache --------------------------------------------------------------------------

class SearchCacheTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return m_temp / "data"; }
    std::filesystem::path Cache() const { return SearchFolder(Data()); }
    int Stored(const char16_t* name) const {
        return base::GetProfileInt(Cache() / "ver.ini", u"version", name, -1);
    }
    TempFolder m_temp;
};

TEST_F(SearchCacheTest, AGreaterVersionDeletesTheFolderAndAnEqualOneKeepsIt) {
    struct Case {
        int stored; // -1: none
        int t;
        bool deleted;
        int storedAfter;
    } cases[] = {
        {-1, 0, true, 0}, {-1, 3, true, 3}, {2, 3, true, 3}, {3, 3, false, 3}, {5, 3, false, 5},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Cache());
        WriteFile(Cache() / "家具" / "沙发" / "a.dwg", "block");
        if (c.stored >= 0)
            base::WriteProfileString(Cache() / "ver.ini", u"version", u"家具",
                                     U16(std::to_string(c.stored)));
        ApplyCacheVersions(Data(), {{u"家具", c.t}});
        EXPECT_EQ(!std::filesystem::exists(Cache() / "家具"), c.deleted) << c.stored << " " << c.t;
        EXPECT_EQ(Stored(u"家具"), c.storedAfter) << c.stored << " " << c.t;
    }
}

TEST_F(SearchCacheTest, HostileVersionNamesTouchNothing) {
    WriteFile(Data() / "version.ini", "[version]\r\n");
    WriteFile(Data() / "家具" / "沙发" / "a.dwg", "installed");
    WriteFile(m_temp / "outside.txt", "outside");
    WriteFile(Cache() / "keep" / "a.dwg", "cached");
    ApplyCacheVersions(Data(), {{u"..", 99},
                                {u".", 99},
                                {u"", 99},
                                {u"../..", 99},
                                {U16(Data().string()), 99},
                                {u"=key", 99},
                                {u";comment", 99}});
    EXPECT_TRUE(std::filesystem::exists(Data() / "version.ini"));
    EXPECT_TRUE(std::filesystem::exists(Data() / "家具" / "沙发" / "a.dwg"));
    EXPECT_TRUE(std::filesystem::exists(m_temp / "outside.txt"));
    EXPECT_TRUE(std::filesystem::exists(Cache() / "keep" / "a.dwg"));
    EXPECT_FALSE(std::filesystem::exists(Cache() / "ver.ini"));
}

TEST_F(SearchCacheTest, AnInstalledBlockIsPreferredToItsCachedCopy) {
    struct Case {
        bool installed, cached, collected;
        const char* where; // "installed", "cache"
        ResultStatus status;
    } cases[] = {
        {true, true, false, "installed", ResultStatus::Installed},
        {true, false, true, "installed", ResultStatus::Collected},
        {false, true, false, "cache", ResultStatus::Cached},
        {false, true, true, "cache", ResultStatus::Collected},
        {false, false, false, "cache", ResultStatus::Missing},
    };
    const auto installed = Data() / "家具" / "沙发" / "Door.DWG";
    const auto cached = Cache() / "家具" / "沙发" / "Door.DWG";
    for (const Case& c : cases) {
        std::filesystem::remove_all(Data());
        if (c.installed)
            WriteFile(installed, "x");
        if (c.cached)
            WriteFile(cached, "x");
        std::set<std::filesystem::path> collected;
        if (c.collected)
            collected.insert(c.installed ? installed : cached);
        SearchResult result;
        result.name = u"Door.DWG";
        result.gallery = u"家具";
        result.category = u"沙发";
        PlaceResult(Data(), collected, result);
        EXPECT_EQ(result.localPath, std::string(c.where) == "installed" ? installed : cached);
        EXPECT_EQ(result.status, c.status);
    }
}

TEST_F(SearchCacheTest, OnlyPathsBelowTheCacheFolderAreInIt) {
    EXPECT_TRUE(IsInSearchCache(Data(), Cache() / "g" / "s" / "a.dwg"));
    EXPECT_FALSE(IsInSearchCache(Data(), Cache()));
    EXPECT_FALSE(IsInSearchCache(Data(), Cache() / ".." / "g" / "a.dwg"));
    EXPECT_FALSE(IsInSearchCache(Data(), Data() / "g" / "s" / "a.dwg"));
    EXPECT_FALSE(IsInSearchCache(Data(), Data() / "searchX" / "a.dwg"));
    EXPECT_TRUE(CachePath(Data(), u"..", u"s", u"a.dwg").empty());
}

TEST(TaskIdCounterTest, IdsStayWithinSixteenBitsAndNeverZero) {
    TaskIdCounter ids;
    EXPECT_EQ(ids.Next(), 1);
    uint16_t last = 1;
    for (int i = 0; i < 120000; ++i) {
        last = ids.Next();
        ASSERT_GE(last, 1);
        ASSERT_LE(last, 50001);
    }
    // 120,001 ids: 50,001 then restarting at 2 after each wrap.
    EXPECT_EQ(last, 120001 - 50001 - 50000 + 1);
}

// ---- Names and pinyin --------------------------------------------------------------------------

TEST(PinyinKeysTest, HanRunsBecomeToneFreeSyllables) {
    struct Case {
        const char* name;
        const char* whole;
        const char* initials;
    } cases[] = {
        {"门窗", "menchuang", "mc"},
        {"建筑门窗-01", "jianzhumenchuang-01", "jzmc-01"},
        {"A型柜", "axinggui", "axg"},
        {"2人沙发", "2renshafa", "2rsf"},
        {"绿化", "lvhua", "lh"},
        {"重庆", "chongqing", "cq"}, // a phrase read as a whole, not 重 alone (zhong)
        {"Door", "", ""},
    };
    for (const Case& c : cases) {
        PinyinKeys keys = PinyinOf(U16(c.name));
        EXPECT_EQ(keys.whole, c.whole) << c.name;
        EXPECT_EQ(keys.initials, c.initials) << c.name;
    }
}

TEST(NameIndexTest, FindsByTextIgnoringCaseAndLatinLettersByPinyin) {
    NameIndex index;
    const char* names[] = {"门窗", "Door", "建筑门窗-01", "平开门", "DOORWAY 门", "楼梯"};
    for (const char* name : names)
        index.Add(U16(name));
    struct Case {
        const char* text;
        std::vector<size_t> found;
    } cases[] = {
        {"door", {1, 4}},
        {"DOOR", {1, 4}},
        {"menchuang", {0, 2}},
        {"MenChuang", {0, 2}},
        {"mc", {0, 2}},
        {"men", {0, 2, 3, 4}},
        {"pkm", {3}},
        {"门", {0, 2, 3, 4}},
        {"门窗-0", {2}},
        {"mc-01", {}}, // not letters alone: no pinyin
        {"lt", {5}},
        {"", {}},
        {"x", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index.Find(U16(c.text)), c.found) << c.text;
}

// ---- The local library --------------------------------------------------------------------------

TEST(LocalLibraryTest, FindsTheTreesGalleriesButNotTheFavoritesNodeOrRecentFiles) {
    auto root = MakeNode(u"", u"Halvorsund", "/d", kKindDir);
    root->Adopt(MakeNode(u"Halvorsund", u"最近", "/d/recent.dwg", kKindFile));
    auto& favorites = root->Adopt(MakeNode(u"Halvorsund", u"我的收藏", "/d/1_收藏", kKindDir));
    favorites.Adopt(MakeNode(u"我的收藏", u"门", "/d/1_收藏/门", kKindDir))
        .Adopt(MakeNode(u"门", u"Door", "/d/1_收藏/门/Door.dwg", kKindFile));
    auto& gallery = root->Adopt(MakeNode(u"Halvorsund", u"建筑门窗", "/d/建筑门窗", kKindDir));
    auto& sub = gallery.Adopt(MakeNode(u"建筑门窗", u"平开门", "/d/建筑门窗/平开门", kKindDir));
    sub.Adopt(MakeNode(u"平开门", u"Door-01", "/d/建筑门窗/平开门/Door-01.DWG", kKindFile));
    sub.Adopt(MakeNode(u"平开门", u"平开门-02", "/d/建筑门窗/平开门/平开门-02.dwg", kKindFile));

    LocalLibrary library;
    library.Load(*root);
    ASSERT_EQ(library.Size(), 2u);
    auto found = library.Find(u"door");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->fileName, u"Door-01.DWG");
    EXPECT_EQ(found[0]->gallery, u"建筑门窗");
    EXPECT_EQ(found[0]->category, u"平开门");
    EXPECT_EQ(library.Find(u"pkm").size(), 1u);
    EXPECT_TRUE(library.Find(u"dwg").empty()); // the extension is not part of the name

    std::set<std::filesystem::path> collected{"/d/建筑门窗/平开门/平开门-02.dwg"};
    EXPECT_EQ(LocalResult(*found[0], collected).status, ResultStatus::Installed);
    EXPECT_EQ(LocalResult(*library.Find(u"pkm")[0], collected).status, ResultStatus::Collected);
}

TEST(LocalLibraryTest, TheFavoritesMirrorIsWalkedFromTheDisk) {
    TempFolder temp;
    const auto mirror = temp / "1024_收藏";
    WriteFile(mirror / "门窗" / "Door.dwg", "x");
    WriteFile(mirror / "门窗" / "旧" / "门窗-旧.dwg", "x");
    WriteFile(mirror / "门窗" / "notes.txt", "x");
    WriteFile(mirror / "loose.dwg", "x"); // beside the folders: in no favorites folder
    LocalLibrary favorites;
    favorites.LoadFavoritesMirror(mirror);
    ASSERT_EQ(favorites.Size(), 2u);
    auto door = favorites.Find(u"door");
    ASSERT_EQ(door.size(), 1u);
    EXPECT_EQ(door[0]->fileName, u"Door.dwg");
    EXPECT_EQ(door[0]->gallery, u"我的收藏");
    EXPECT_EQ(door[0]->category, u"门窗");
    EXPECT_EQ(LocalResult(*door[0], {}).status, ResultStatus::Collected);
    auto old = favorites.Find(u"mc");
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0]->gallery, u"门窗");
    EXPECT_EQ(old[0]->category, u"旧");

    favorites.LoadFavoritesMirror(temp / "missing");
    EXPECT_EQ(favorites.Size(), 0u);
}

} // namespace
} // namespace catalogue
