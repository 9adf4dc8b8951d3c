#include "favorites/FavoritesService.h"

#include "base/MemorySettings.h"
#include "net/WebClient.h"
#include "tests/favorites/DiagnosticLines.h"
#include "tests/favorites/StandInWire.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

constexpr std::u16string_view kRoot = u"http://127.0.0.1:1";
constexpr std::u16string_view kToken = u"SECRET-TOKEN-4711";

using test::Wire;

class FavoritesServiceTest : public testing::Test {
protected:
    FavoritesServiceTest() : m_client(m_settings, test::StandInTransports(m_wire)) {}

    void ExpectNoTokenInLines() {
        for (const std::string& line : m_lines.Taken())
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }

    test::DiagnosticLines m_lines;
    Wire m_wire;
    base::MemorySettings m_settings;
    net::WebClient m_client;
    FavoritesService m_service{m_client, std::u16string(kRoot), std::u16string(kToken)};
};

TEST_F(FavoritesServiceTest, ListsFoldersAndBlocksThroughOnePostEach) {
    m_wire.reply = u"<root><favorites favorites_id=\"1\" favorites_name=\"a\"/></root>";
    const auto folders = m_service.ListFolders();
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->folders, (std::vector<FolderEntry>{{u"1", u"a"}}));

    m_wire.reply = u"empty";
    const auto collection = m_service.ListCollection();
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->empty);

    m_wire.reply = u"<root><dwg dwg_id=\"5\" filename=\"a.dwg\"/></root>";
    const auto blocks = m_service.ListFolderBlocks(u"1");
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->blocks.size(), 1u);
    EXPECT_EQ(m_wire.attempts,
              (std::vector<std::string>{
                  "post http://127.0.0.1:1/gallery/get_u_f?usertoken=SECRET-TOKEN-4711",
                  "post http://127.0.0.1:1/gallery/get_u_collect?type=client&usertoken="
                  "SECRET-TOKEN-4711&kind=dwg",
                  "post http://127.0.0.1:1/gallery/favorite_dwgs?type=client&usertoken="
                  "SECRET-TOKEN-4711&favorites_id=1"}));
}

TEST_F(FavoritesServiceTest, UploadsStartWithTheSecondStackUnderTheFilesName) {
    m_wire.reply = u"2";
    EXPECT_EQ(m_service.CollectBlock(u"9", ForceFlag::True, "/tmp/x/门.dwg"),
              CollectOutcome::Collected);
    m_wire.reply = u"";
    const UploadReply upload = m_service.UploadCollection("/tmp/x/7.zip");
    EXPECT_TRUE(upload.sent);
    EXPECT_EQ(upload.text, u"");
    EXPECT_EQ(m_wire.attempts, (std::vector<std::string>{
                                   "upload 1 http://127.0.0.1:1/gallery/dwg_collectu?"
                                   "usertoken=SECRET-TOKEN-4711&favorites_id=9&force=true "
                                   "/tmp/x/门.dwg",
                                   "upload 1 http://127.0.0.1:1/gallery/lfupload /tmp/x/7.zip"}));
}

TEST_F(FavoritesServiceTest, AnUploadsReplyIsReadEvenWhenItFailed) {
    m_wire.succeeds = false;
    m_wire.reply = u"busy";
    const UploadReply upload = m_service.UploadCollection("/tmp/x/7.zip");
    EXPECT_FALSE(upload.sent);
    EXPECT_EQ(upload.text, u"busy");
    EXPECT_FALSE(m_service.CollectBlock(u"9", ForceFlag::False, "/tmp/x/a.dwg"));
}

TEST_F(FavoritesServiceTest, FailedRequestsAreNoRepliesAndTheirLinesHoldNoToken) {
    m_wire.succeeds = false;
    m_wire.reply = u"success";
    EXPECT_FALSE(m_service.ListFolders());
    EXPECT_FALSE(m_service.DeleteFolder(u"1"));
    EXPECT_FALSE(m_service.SyncStatus());
    EXPECT_FALSE(m_service.SyncFolders({u"a"}));
    EXPECT_FALSE(m_service.EndUpload());
    EXPECT_FALSE(m_service.ShareFavorites());
    EXPECT_EQ(m_wire.attempts.size(), 18u); // three stacks each
    ASSERT_EQ(m_lines.Taken().size(), 6u);
    EXPECT_EQ(m_lines.Taken().front(), "favorites: ListFolders failed");
    ExpectNoTokenInLines();
}

TEST_F(FavoritesServiceTest, NoRequestNamesAnEmptyId) {
    m_wire.reply = u"success";
    EXPECT_FALSE(m_service.RenameFolder(u"", u"n"));
    EXPECT_FALSE(m_service.DeleteFolder(u""));
    EXPECT_FALSE(m_service.ListFolderBlocks(u""));
    EXPECT_FALSE(m_service.CollectBlock(u"", ForceFlag::False, "/tmp/a.dwg"));
    EXPECT_FALSE(m_service.DeleteBlock(u"1", u""));
    EXPECT_FALSE(m_service.RenameBlock(u"", u"2", u"n.dwg"));
    EXPECT_FALSE(m_service.MoveBlock(u"1", u"", u"3", ForceFlag::Zero));
    EXPECT_TRUE(m_wire.attempts.empty());
    ASSERT_EQ(m_lines.Taken().size(), 7u);
    EXPECT_EQ(m_lines.Taken().back(), "favorites: MoveBlock not sent: an id is empty");
}

TEST_F(FavoritesServiceTest, RepliesAreReadPerCall) {
    m_wire.reply = u"success";
    EXPECT_EQ(m_service.DeleteFolder(u"1"), Answer::Success);
    EXPECT_EQ(m_service.DeleteBlock(u"1", u"2"), Answer::Success);
    EXPECT_EQ(m_service.MoveBlock(u"1", u"2", u"3", ForceFlag::Zero), MoveOutcome::Moved);
    EXPECT_EQ(m_service.RenameFolder(u"1", u"n"), RenameFolderOutcome::Renamed);
    EXPECT_EQ(m_service.SyncStatus(), u"success");
    m_wire.reply = u"favorites is exist";
    EXPECT_EQ(m_service.AddFolder(u"a")->outcome, AddFolderOutcome::NameTaken);
    EXPECT_EQ(m_service.RenameFolder(u"1", u"a"), RenameFolderOutcome::NameTaken);
    m_wire.reply = u"file is not exist";
    EXPECT_EQ(m_service.RenameBlock(u"1", u"2", u"n.dwg")->outcome,
              RenameBlockOutcome::UnknownBlock);
    ExpectNoTokenInLines();
}

} // namespace
} // namespace favorites
