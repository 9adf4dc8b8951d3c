#include "favorites/FavoritesUrls.h"

#include "base/TextConvert.h"

#include <gtest/gtest.h>

#include <functional>

namespace favorites {
namespace {

constexpr std::u16string_view kRoot = u"http://127.0.0.1:47026";
constexpr std::u16string_view kToken = u"tok42";

struct UrlCase {
    const char* name;
    std::function<std::u16string()> build;
    const char* expected; // after the service root
};

void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << c.name;
}

class FavoritesUrlsTest : public testing::TestWithParam<UrlCase> {};

TEST_P(FavoritesUrlsTest, BuildsTheCallsRequestForm) {
    EXPECT_EQ(base::Utf16ToUtf8(GetParam().build()),
              base::Utf16ToUtf8(kRoot) + GetParam().expected);
}

const UrlCase kUrlCases[] = {
    {"ListFolders", [] { return ListFoldersUrl(kRoot, kToken); },
     "/gallery/get_u_f?usertoken=tok42"},
    {"ListCollection", [] { return ListCollectionUrl(kRoot, kToken); },
     "/gallery/get_u_collect?type=client&usertoken=tok42&kind=dwg"},
    {"AddFolder", [] { return AddFolderUrl(kRoot, kToken, u"Doors"); },
     "/gallery/favorite?type=client&usertoken=tok42&operate=add&favorites=Doors"},
    {"AddFolderDefaultName", [] { return AddFolderUrl(kRoot, kToken, u"收藏夹1"); },
     "/gallery/favorite?type=client&usertoken=tok42&operate=add&favorites="
     "%E6%94%B6%E8%97%8F%E5%A4%B91"},
    {"RenameFolder", [] { return RenameFolderUrl(kRoot, kToken, u"12", u"New"); },
     "/gallery/favorite?type=client&usertoken=tok42&operate=update&favorites_id=12&newname=New"},
    {"DeleteFolder", [] { return DeleteFolderUrl(kRoot, kToken, u"12"); },
     "/gallery/favorite?type=client&usertoken=tok42&favorites_id=12&operate=del"},
    {"ListFolderBlocks", [] { return ListFolderBlocksUrl(kRoot, kToken, u"12"); },
     "/gallery/favorite_dwgs?type=client&usertoken=tok42&favorites_id=12"},
    {"CollectBlockForceZero", [] { return CollectBlockUrl(kRoot, kToken, u"12", ForceFlag::Zero); },
     "/gallery/dwg_collectu?usertoken=tok42&favorites_id=12&force=0"},
    {"CollectBlockForceOne", [] { return CollectBlockUrl(kRoot, kToken, u"12", ForceFlag::One); },
     "/gallery/dwg_collectu?usertoken=tok42&favorites_id=12&force=1"},
    {"CollectBlockForceTrue", [] { return CollectBlockUrl(kRoot, kToken, u"12", ForceFlag::True); },
     "/gallery/dwg_collectu?usertoken=tok42&favorites_id=12&force=true"},
    {"CollectBlockForceFalse",
     [] { return CollectBlockUrl(kRoot, kToken, u"12", ForceFlag::False); },
     "/gallery/dwg_collectu?usertoken=tok42&favorites_id=12&force=false"},
    {"DeleteBlock", [] { return DeleteBlockUrl(kRoot, kToken, u"12", u"7"); },
     "/gallery/dwg_collect?type=client&usertoken=tok42&operate=del&favorites_id=12&dwg_id=7"},
    {"RenameBlock", [] { return RenameBlockUrl(kRoot, kToken, u"12", u"7", u"b.dwg"); },
     "/gallery/cdwgrn?type=client&usertoken=tok42&favorites_id=12&dwg_id=7&newname=b.dwg"},
    {"MoveBlock", [] { return MoveBlockUrl(kRoot, kToken, u"12", u"13", u"7", ForceFlag::One); },
     "/gallery/mvff?type=client&usertoken=tok42&ofid=12&favorites_id=13&dwg_id=7&force=1"},
    {"SyncStatus", [] { return SyncStatusUrl(kRoot, kToken); }, "/gallery/lfstatu?usertoken=tok42"},
    {"SyncFolders",
     [] {
         return SyncFoldersUrl(kRoot, kToken, {u"a", u"b", u"c"});
     },
     "/gallery/lfsync?usertoken=tok42&fs=a%2Ab%2Ac"},
    {"SyncFoldersOne", [] { return SyncFoldersUrl(kRoot, kToken, {u"a"}); },
     "/gallery/lfsync?usertoken=tok42&fs=a"},
    {"SyncFoldersNone", [] { return SyncFoldersUrl(kRoot, kToken, {}); },
     "/gallery/lfsync?usertoken=tok42&fs="},
    {"SyncFoldersEmptyNameKeepsItsPlace",
     [] {
         return SyncFoldersUrl(kRoot, kToken, {u"", u"b"});
     },
     "/gallery/lfsync?usertoken=tok42&fs=%2Ab"},
    {"UploadCollectionCarriesNoToken", [] { return UploadCollectionUrl(kRoot); },
     "/gallery/lfupload"},
    {"EndUpload", [] { return EndUploadUrl(kRoot, kToken); },
     "/gallery/lfupload_end?usertoken=tok42"},
    {"ShareFavorites", [] { return ShareFavoritesUrl(kRoot, kToken); },
     "/gallery/sharef?usertoken=tok42"},
    // Values are percent-encoded as UTF-8: a name cannot add or cut parameters.
    {"NameWithQueryDelimiters", [] { return AddFolderUrl(kRoot, kToken, u"a=b&c#d+e f"); },
     "/gallery/favorite?type=client&usertoken=tok42&operate=add&favorites=a%3Db%26c%23d%2Be%20f"},
    {"HanNameInRename", [] { return RenameFolderUrl(kRoot, kToken, u"1", u"门窗"); },
     "/gallery/favorite?type=client&usertoken=tok42&operate=update&favorites_id=1&newname="
     "%E9%97%A8%E7%AA%97"},
    {"TokenWithAmpersand", [] { return ListFoldersUrl(kRoot, u"a&kind=x"); },
     "/gallery/get_u_f?usertoken=a%26kind%3Dx"},
};

INSTANTIATE_TEST_SUITE_P(Calls, FavoritesUrlsTest, testing::ValuesIn(kUrlCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace favorites
