#include "FavoritesProbe.h"

#include <gtest/gtest.h>

namespace service {
namespace {

using testing::Fetch;
using testing::Upload;

class FavoritesEndpointTest : public testing::FavoritesFixture {};

// One session through every call of the favorites, in order: each row sees what the rows above
// it changed. Requests are the client's forms, names percent-encoded UTF-8 (or GB18030 as legacy
// peers send them).
TEST_F(FavoritesEndpointTest, EveryCallAnswersInItsReplyForm) {
    struct Case {
        const char* request;
        const char* reply;
    } cases[] = {
        {.request = "/gallery/get_u_f?usertoken=tok", .reply = "xml:F101=门窗 F103=家具"},
        {.request = "/gallery/get_u_collect?type=client&usertoken=tok&kind=dwg",
         .reply = "xml:F101=门窗 F103=家具"},
        {.request = "/gallery/get_u_collect?type=client&usertoken=t2&kind=dwg", .reply = "empty"},
        {.request = "/gallery/get_u_f?usertoken=t2", .reply = "xml:"},
        {.request = "/gallery/get_u_collect?type=client&usertoken=nobody&kind=dwg",
         .reply = "error"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=add&"
                    "favorites=%E6%94%B6%E8%97%8F%E5%A4%B91",
         .reply = "xml:F101=门窗 F103=家具 F104=收藏夹1"},
        {.request =
             "/gallery/favorite?type=client&usertoken=tok&operate=add&favorites=%BC%D2%BE%DF",
         .reply = "favorites is exist"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=add&favorites=a%2F..",
         .reply = "error"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=add&favorites=..",
         .reply = "error"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=update&favorites_id=104&"
                    "newname=%E5%AE%B6%E5%85%B7",
         .reply = "favorites is exist"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=update&favorites_id=104&"
                    "newname=a%2Bb%3Dc%20d",
         .reply = "xml:F101=门窗 F103=家具 F104=a+b=c d"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=update&favorites_id=999&"
                    "newname=x",
         .reply = "error"},
        {.request = "/gallery/favorite?type=client&usertoken=t2&operate=update&favorites_id=104&"
                    "newname=x",
         .reply = "error"},
        {.request = "/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=101",
         .reply = "xml:D102=a.dwg"},
        {.request = "/gallery/favorite_dwgs?type=client&usertoken=t2&favorites_id=101",
         .reply = "error"},
        {.request = "/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=103",
         .reply = "xml:"},
        {.request = "/gallery/cdwgrn?type=client&usertoken=tok&favorites_id=101&dwg_id=102&"
                    "newname=%E6%96%B0.dwg",
         .reply = "xml:D102=新.dwg"},
        {.request = "/gallery/cdwgrn?type=client&usertoken=tok&favorites_id=101&dwg_id=999&"
                    "newname=b.dwg",
         .reply = "file is not exist"},
        {.request = "/gallery/cdwgrn?type=client&usertoken=tok&favorites_id=103&dwg_id=102&"
                    "newname=b.dwg",
         .reply = "file is not exist"},
        {.request = "/gallery/mvff?type=client&usertoken=tok&ofid=101&favorites_id=103&dwg_id=102&"
                    "force=0",
         .reply = "success"},
        {.request = "/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=103",
         .reply = "xml:D102=新.dwg"},
        {.request = "/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=101",
         .reply = "xml:"},
        {.request = "/gallery/mvff?type=client&usertoken=tok&ofid=101&favorites_id=103&dwg_id=102&"
                    "force=0",
         .reply = "error"},
        {.request = "/gallery/dwg_collect?type=client&usertoken=tok&operate=del&favorites_id=103&"
                    "dwg_id=102",
         .reply = "success"},
        {.request = "/gallery/dwg_collect?type=client&usertoken=tok&operate=del&favorites_id=103&"
                    "dwg_id=102",
         .reply = "error"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&favorites_id=104&operate=del",
         .reply = "success"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&favorites_id=104&operate=del",
         .reply = "error"},
        {.request = "/gallery/lfsync?usertoken=tok&fs=%E7%94%B2*%E5%AE%B6%E5%85%B7*%E4%B9%99*..",
         .reply = "success"},
        {.request = "/gallery/get_u_f?usertoken=tok",
         .reply = "xml:F101=门窗 F103=家具 F105=甲 F106=乙"},
        {.request = "/gallery/lfsync?usertoken=t2&fs=", .reply = "success"},
        {.request = "/gallery/get_u_collect?type=client&usertoken=t2&kind=dwg", .reply = "empty"},
        {.request = "/gallery/lfsync?usertoken=nobody&fs=x", .reply = "error"},
        {.request = "/gallery/lfstatu?usertoken=tok", .reply = "0"},
        {.request = "/gallery/lfstatu?usertoken=nobody", .reply = "error"},
        {.request = "/gallery/lfupload_end?usertoken=tok", .reply = "success"},
        {.request = "/gallery/sharef?usertoken=tok", .reply = "success"},
        {.request = "/gallery/sharef?usertoken=nobody", .reply = "error"},
        {.request = "/gallery/favorite?type=client&usertoken=tok&operate=rename", .reply = "error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.request), c.reply) << c.request;
}

// Collecting: each spelling of the force flag, a name already in the folder, and refusals. The
// drawing a block's dwg_url gives is the last one stored under its id.
TEST_F(FavoritesEndpointTest, CollectingTakesTheForceFlagInEachSpelling) {
    struct Case {
        const char* query;
        const char* fileName;
        const char* bytes;
        const char* reply;
    } cases[] = {
        {.query = "favorites_id=103&force=0", .fileName = "椅.dwg", .bytes = "v1", .reply = "1"},
        {.query = "favorites_id=103&force=0", .fileName = "椅.dwg", .bytes = "v2", .reply = "2"},
        {.query = "favorites_id=103&force=false",
         .fileName = "椅.dwg",
         .bytes = "v3",
         .reply = "2"},
        {.query = "favorites_id=103&force=1", .fileName = "椅.dwg", .bytes = "v4", .reply = "1"},
        {.query = "favorites_id=103&force=true", .fileName = "椅.dwg", .bytes = "v5", .reply = "1"},
        {.query = "favorites_id=103&force=false",
         .fileName = "\xD7\xC0.dwg",
         .bytes = "gb",
         .reply = "1"}, // "桌.dwg" in GB18030
        {.query = "favorites_id=999&force=true", .fileName = "b.dwg", .bytes = "x", .reply = "3"},
        {.query = "favorites_id=&force=true", .fileName = "b.dwg", .bytes = "x", .reply = "3"},
        {.query = "favorites_id=103&force=true", .fileName = "..", .bytes = "x", .reply = "3"},
    };
    for (const Case& c : cases) {
        const auto reply =
            Upload(Url(std::string("/gallery/dwg_collectu?usertoken=tok&") + c.query), c.fileName,
                   c.bytes);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, c.reply) << c.query << " " << c.fileName;
    }
    EXPECT_EQ(
        Upload(Url("/gallery/dwg_collectu?usertoken=nobody&favorites_id=103&force=1"), "c.dwg", "x")
            .body,
        "3");
    EXPECT_EQ(
        Fetch(Url("/gallery/dwg_collectu?usertoken=tok&favorites_id=103&force=1"), "POST").body,
        "3")
        << "no file part";

    const std::optional<FavoriteFolder> folder = Store().Folder("tok", "103");
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->blocks.size(), 2u);
    EXPECT_EQ(folder->blocks[0].fileName, "椅.dwg");
    EXPECT_EQ(folder->blocks[0].info, "size=2");
    EXPECT_EQ(folder->blocks[1].fileName, "桌.dwg");
    EXPECT_EQ(Fetch(Url("/favdwg/" + folder->blocks[0].id)).body, "v5");
    EXPECT_EQ(Fetch(Url("/favdwg/" + folder->blocks[1].id), "POST").body, "gb");
}

TEST_F(FavoritesEndpointTest, BlockListsGiveAddressesOnTheServiceForEachDrawing) {
    const auto reply =
        Fetch(Url("/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=101"), "Post");
    EXPECT_EQ(reply.body, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"
                          "<dwg dwg_id=\"102\" filename=\"a.dwg\" dwg_url=\"" +
                              Url("/favdwg/102") + "\" dwg_info=\"size=11\"/>\r\n</root>\r\n");
    const auto drawing = Fetch(Url("/favdwg/102"));
    EXPECT_EQ(drawing.status, 200);
    EXPECT_EQ(drawing.body, "AC1015 door");
    for (const char* path : {"/favdwg/999", "/favdwg/..%2F..%2Fetc", "/favdwg/101"})
        EXPECT_EQ(Fetch(Url(path)).status, 404) << path;
    // A deleted block's drawing goes with it.
    Call("/gallery/favorite?type=client&usertoken=tok&favorites_id=101&operate=del");
    EXPECT_EQ(Fetch(Url("/favdwg/102")).status, 404);
}

TEST_F(FavoritesEndpointTest, MovingOntoASameNamedBlockAsksForForce) {
    std::string other;
    ASSERT_EQ(Store().Collect("tok", "103", {"a.dwg", "older"}, ReplaceBlock::No, &other),
              CollectResult::Collected);
    const std::string move =
        "/gallery/mvff?type=client&usertoken=tok&ofid=101&favorites_id=103&dwg_id=102&force=";
    EXPECT_EQ(Call(move + "0"), "filename is exist");
    EXPECT_EQ(Call("/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=101"),
              "xml:D102=a.dwg")
        << "nothing moved";
    EXPECT_EQ(Call(move + "1"), "success");
    EXPECT_EQ(Call("/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=103"),
              "xml:D102=a.dwg");
    EXPECT_EQ(Fetch(Url("/favdwg/" + other)).status, 404) << "the replaced block's drawing is gone";
    EXPECT_EQ(Fetch(Url("/favdwg/102")).body, "AC1015 door");
    EXPECT_EQ(Call("/gallery/mvff?type=client&usertoken=tok&ofid=103&favorites_id=103&dwg_id=102&"
                   "force=0"),
              "success")
        << "a block moved to its own folder stays";
}

TEST_F(FavoritesEndpointTest, ATokenBelongsToOneUserAtATime) {
    Store().AddUser("2048", "tok"); // the token moves to user 2048
    EXPECT_EQ(Call("/gallery/get_u_collect?type=client&usertoken=tok&kind=dwg"), "empty");
    EXPECT_EQ(Call("/gallery/get_u_f?usertoken=t2"), "error") << "2048's old token is gone";
    Store().AddUser("1024", "new");
    EXPECT_EQ(Call("/gallery/get_u_f?usertoken=new"), "xml:F101=门窗 F103=家具");
}

} // namespace
} // namespace service
