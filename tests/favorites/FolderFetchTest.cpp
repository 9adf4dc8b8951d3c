#include "favorites/FolderFetch.h"

#include "base/MemorySettings.h"
#include "favorites/FavoritesService.h"
#include "tests/favorites/StandInWire.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

using Step = test::Wire::Step;

const std::u16string kOneFolder =
    u"<root><favorites favorites_id=\"1\" favorites_name=\"a\"/></root>";
const std::u16string kDefaultFolder =
    u"<root><favorites favorites_id=\"8\" favorites_name=\"收藏夹1\"/></root>";
// A request that fails on all three stacks.
const std::vector<Step> kFails(3, Step{false, {}});

constexpr const char* kList =
    "post http://s/gallery/get_u_collect?type=client&usertoken=t&kind=dwg";
constexpr const char* kAddDefault = "post http://s/gallery/favorite?type=client&usertoken=t&"
                                    "operate=add&favorites=%E6%94%B6%E8%97%8F%E5%A4%B91";

std::vector<Step> Script(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

struct FetchCase {
    const char* name;
    std::vector<Step> script;
    std::optional<std::vector<FolderEntry>> folders;
    std::vector<std::string> requests; // the attempts, each failed request three times
};

void PrintTo(const FetchCase& c, std::ostream* out) {
    *out << c.name;
}

class FetchFolderListTest : public testing::TestWithParam<FetchCase> {};

TEST_P(FetchFolderListTest, ListsAndCreatesTheDefaultFolderForAnEmptyAccount) {
    test::Wire wire;
    wire.script.assign(GetParam().script.begin(), GetParam().script.end());
    base::MemorySettings settings;
    net::WebClient client(settings, test::StandInTransports(wire));
    FavoritesService service(client, u"http://s", u"t");
    EXPECT_EQ(FetchFolderList(service), GetParam().folders);
    EXPECT_EQ(wire.attempts, GetParam().requests);
}

const FetchCase kFetchCases[] = {
    {"Listed", {{true, kOneFolder}}, std::vector<FolderEntry>{{u"1", u"a"}}, {kList}},
    {"EmptyCreatesTheDefaultFolder",
     {{true, u"empty"}, {true, kDefaultFolder}, {true, kDefaultFolder}},
     std::vector<FolderEntry>{{u"8", u"收藏夹1"}},
     {kList, kAddDefault, kList}},
    // Only whether adding the default folder succeeded matters, not what it answered.
    {"AddRefusedStillListsAgain",
     {{true, u"empty"}, {true, u"error"}, {true, kOneFolder}},
     std::vector<FolderEntry>{{u"1", u"a"}},
     {kList, kAddDefault, kList}},
    {"AddFails",
     Script({{{true, u"empty"}}, kFails}),
     std::nullopt,
     {kList, kAddDefault, kAddDefault, kAddDefault}},
    {"SecondListingFails",
     Script({{{true, u"empty"}, {true, kDefaultFolder}}, kFails}),
     std::nullopt,
     {kList, kAddDefault, kList, kList, kList}},
    {"SecondListingEmptyAgain",
     {{true, u"empty"}, {true, kDefaultFolder}, {true, u"empty"}},
     std::nullopt,
     {kList, kAddDefault, kList}},
    {"ListingFails", kFails, std::nullopt, {kList, kList, kList}},
    {"NotXml", {{true, u"<root><favorites"}}, std::nullopt, {kList}},
    {"RootNotRootListsNoFolders", {{true, u"<list/>"}}, std::vector<FolderEntry>{}, {kList}},
};

INSTANTIATE_TEST_SUITE_P(Replies, FetchFolderListTest, testing::ValuesIn(kFetchCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FetchBlockListTest : public testing::Test {
protected:
    FetchBlockListTest() {
        m_index.Add({u"1", u"a", "/m/a"});
        m_index.Add({u"", u"b", "/m/b"});
    }
    test::Wire m_wire;
    base::MemorySettings m_settings;
    net::WebClient m_client{m_settings, test::StandInTransports(m_wire)};
    FavoritesService m_service{m_client, u"http://s", u"t"};
    FolderIndex m_index{"/m"};
};

TEST_F(FetchBlockListTest, AsksForTheFolderOfThePathByItsId) {
    m_wire.script = {{true, u"<root><dwg dwg_id=\"5\" filename=\"x.dwg\"/></root>"},
                     {true, u"<list/>"},
                     {true, u"<root"}};
    EXPECT_EQ(FetchBlockList(m_service, m_index, "/m/a"),
              (std::vector<BlockEntry>{{u"5", u"x.dwg", u"", u""}}));
    EXPECT_EQ(FetchBlockList(m_service, m_index, "/m/a"), std::vector<BlockEntry>{});
    EXPECT_EQ(FetchBlockList(m_service, m_index, "/m/a"), std::nullopt);
    ASSERT_EQ(m_wire.attempts.size(), 3u);
    EXPECT_EQ(m_wire.attempts[0],
              "post http://s/gallery/favorite_dwgs?type=client&usertoken=t&favorites_id=1");
}

TEST_F(FetchBlockListTest, NoRequestForAFolderWithoutIdAndNoListAfterAFailure) {
    EXPECT_EQ(FetchBlockList(m_service, m_index, "/m/b"), std::nullopt);
    EXPECT_EQ(FetchBlockList(m_service, m_index, "/m/c"), std::nullopt);
    EXPECT_TRUE(m_wire.attempts.empty());
    m_wire.succeeds = false;
    EXPECT_EQ(FetchBlockList(m_service, m_index, "/m/a"), std::nullopt);
    EXPECT_EQ(m_wire.attempts.size(), 3u);
}

} // namespace
} // namespace favorites
