#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "favorites/FolderIndex.h"
#include "tests/ui/favorites/CollectDlgTestSupport.h"
#include "ui/favorites/CMoveCollectBlkDlg.h"

namespace {

using collecttest::kToken;
using Dialog = collecttest::Scripted<CMoveCollectBlkDlg>;

const PopTipText kReplaceTip{u"移动图块", u"此位置包含同名图块", u"是否要替换？", u"替换",
                             u"取消移动"};

// The user's folders on the service and in the index, "door.dwg" collected into the source
// folder and downloaded into its local folder.
class MoveCollectBlkDlgTest : public collecttest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        m_index = favorites::FolderIndex(m_folder / "1024_收藏");
    }

    // Adds a folder to the service and the index; its id.
    std::string Folder(const std::string& name) {
        const std::string id = AddFolder(name);
        m_index.Add({base::Utf8ToUtf16(id), base::Utf8ToUtf16(name), PathOf(name)});
        return id;
    }
    std::filesystem::path PathOf(const std::string& name) const { return m_index.Root() / name; }
    // Collects the block into folder on the service, lists it in the index and downloads it.
    std::filesystem::path Block(const std::string& folderId, const std::string& name,
                                const std::string& bytes) {
        std::string blockId;
        EXPECT_EQ(m_service.Favorites().Collect(kToken, folderId, {"door.dwg", bytes},
                                                service::ReplaceBlock::No, &blockId),
                  service::CollectResult::Collected);
        const favorites::IndexedFolder* folder = m_index.FindById(base::Utf8ToUtf16(folderId));
        favorites::FolderKey key = folder->key;
        std::vector<favorites::BlockEntry> blocks = folder->blocks;
        blocks.push_back({base::Utf8ToUtf16(blockId), u"door.dwg", u"", u""});
        m_index.SetBlocks(key, blocks);
        const std::filesystem::path file = PathOf(name) / "door.dwg";
        EXPECT_TRUE(testsupport::WriteSampleDrawing(file, 3));
        return file;
    }
    // Runs the dialog: it picks folder pick (when >= 0) and presses "移动".
    int Move(Dialog& dialog, int pick = -1) {
        dialog.script = [pick](Dialog& d) {
            if (pick >= 0)
                d.FolderList().PickItem(pick);
            d.ClickButton(CMoveCollectBlkDlg::kOkButton);
        };
        return dialog.DoModal(nullptr);
    }

    favorites::FolderIndex m_index;
};

// The list offers every folder but the block's own, in the index's order; the block moves into
// the one picked.
TEST_F(MoveCollectBlkDlgTest, MovesIntoThePickedFolderOfAllButTheSource) {
    const std::string a = Folder("门窗");
    const std::string source = Folder("家具");
    const std::string c = Folder("卫浴");
    const std::filesystem::path file = Block(source, "家具", "bytes");
    Dialog dialog(Access(), m_index, u"door.dwg", file);
    std::vector<FolderChoice> listed;
    std::u16string shownName;
    dialog.script = [&](Dialog& d) {
        listed = d.Folders();
        shownName = d.NameField();
        d.FolderList().PickItem(1);
        d.ClickButton(CMoveCollectBlkDlg::kOkButton);
    };
    EXPECT_EQ(dialog.DoModal(nullptr), 1);
    EXPECT_EQ(listed, (std::vector<FolderChoice>{{base::Utf8ToUtf16(a), u"门窗", PathOf("门窗")},
                                                 {base::Utf8ToUtf16(c), u"卫浴", PathOf("卫浴")}}));
    EXPECT_EQ(shownName, u"door");
    EXPECT_EQ(dialog.ChosenFolder(), u"卫浴");
    EXPECT_EQ(dialog.ChosenFolderPath(), PathOf("卫浴"));
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_TRUE(BlocksIn(source).empty());
    EXPECT_EQ(BlocksIn(c), std::vector<std::string>{"door.dwg"});
    EXPECT_TRUE(std::filesystem::exists(file)) << "the source's drawing is the mirror's to delete";
}

// A user with one folder has nowhere to move to: the list is empty and nothing is sent.
TEST_F(MoveCollectBlkDlgTest, WithOneFolderNothingIsOfferedOrSent) {
    const std::string only = Folder("收藏夹1");
    const std::filesystem::path file = Block(only, "收藏夹1", "bytes");
    Dialog dialog(Access(), m_index, u"door.dwg", file);
    EXPECT_EQ(Move(dialog), 2);
    EXPECT_TRUE(dialog.Folders().empty());
    EXPECT_TRUE(QueriesTo("/gallery/mvff").empty());
    EXPECT_EQ(BlocksIn(only), std::vector<std::string>{"door.dwg"});
}

// A same-named block in the target: "替换" moves with force 1 and the target keeps one block of
// that name; "取消移动" changes nothing.
TEST_F(MoveCollectBlkDlgTest, ASameNamedBlockInTheTargetIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* what;
        int answer;
        int result;
        std::vector<std::string> forces;
    };
    for (const Case& c : {
             Case{"替换", 1, 1, {"force=0", "force=1"}},
             Case{"取消移动", 2, 2, {"force=0"}},
         }) {
        SCOPED_TRACE(c.what);
        m_service.ClearRequests();
        const std::string sourceName = std::string("来源") + c.what;
        const std::string targetName = std::string("目标") + c.what;
        m_index = favorites::FolderIndex(m_folder / c.what);
        const std::string source = Folder(sourceName);
        const std::string target = Folder(targetName);
        const std::filesystem::path file = Block(source, sourceName, "moved");
        Block(target, targetName, "kept");
        Dialog dialog(Access(), m_index, u"door.dwg", file);
        dialog.answers = {c.answer};
        EXPECT_EQ(Move(dialog), c.result);
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].text, kReplaceTip);
        EXPECT_EQ(dialog.asked[0].title, u"移动图块");
        std::vector<std::string> forces;
        for (const std::string& query : QueriesTo("/gallery/mvff"))
            if (size_t at = query.find("force="); at != std::string::npos)
                forces.push_back(query.substr(at, 7));
        EXPECT_EQ(forces, c.forces);
        EXPECT_EQ(BlocksIn(target), std::vector<std::string>{"door.dwg"});
        EXPECT_EQ(BlocksIn(source).empty(), c.result == 1);
        EXPECT_EQ(dialog.ChosenFolderPath(),
                  c.result == 1 ? PathOf(targetName) : std::filesystem::path());
    }
}

// A service that answers "filename is exist" even after force 1 is asked about again, until the
// user cancels.
TEST_F(MoveCollectBlkDlgTest, ANameTakenAfterForceIsAskedAgain) {
    const std::string source = Folder("来源");
    Folder("目标");
    const std::filesystem::path file = Block(source, "来源", "bytes");
    m_service.ServeBytes("/gallery/mvff", "filename is exist", "text/plain");
    Dialog dialog(Access(), m_index, u"door.dwg", file);
    dialog.answers = {1, 1, 2};
    EXPECT_EQ(Move(dialog), 2);
    EXPECT_EQ(dialog.asked.size(), 3u);
    const std::vector<std::string> queries = QueriesTo("/gallery/mvff");
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_NE(queries[0].find("force=0"), std::string::npos);
    EXPECT_NE(queries[1].find("force=1"), std::string::npos);
    EXPECT_NE(queries[2].find("force=1"), std::string::npos);
    EXPECT_EQ(dialog.ChosenFolder(), u"");
}

// A refused or failed move ends the dialog without a word and changes nothing.
TEST_F(MoveCollectBlkDlgTest, ARefusedMoveLeavesEverythingAsItWas) {
    const std::string source = Folder("来源");
    const std::string target = Folder("目标");
    const std::filesystem::path file = Block(source, "来源", "bytes");
    const std::string before = Read(file);
    struct Case {
        const char* what;
        const char* reply; // null: the request fails
    };
    for (const Case& c : {Case{"error", "error"}, Case{"empty", ""}, Case{"failed", nullptr}}) {
        SCOPED_TRACE(c.what);
        m_service.ClearFaults();
        if (c.reply)
            m_service.ServeBytes("/gallery/mvff", c.reply, "text/plain");
        else
            m_service.AddFault(collecttest::FailingRequests("/gallery/mvff"));
        Dialog dialog(Access(), m_index, u"door.dwg", file);
        EXPECT_EQ(Move(dialog), 2);
        EXPECT_TRUE(dialog.asked.empty());
        EXPECT_EQ(dialog.ChosenFolder(), u"");
        EXPECT_TRUE(dialog.ChosenFolderPath().empty());
        EXPECT_EQ(BlocksIn(source), std::vector<std::string>{"door.dwg"});
        EXPECT_TRUE(BlocksIn(target).empty());
        EXPECT_EQ(Read(file), before);
    }
}

// The ids sent are those of the folder holding the drawing and of the block listed there: of
// two folders sharing a name (and so a local folder) the one that lists the block is the source,
// and the other is a target like any.
TEST_F(MoveCollectBlkDlgTest, TheSourceIsTheFolderThatListsTheBlock) {
    const std::string plain = Folder("同名");
    const std::string listing = AddFolder("另一个");
    m_index.Add({base::Utf8ToUtf16(listing), u"同名", PathOf("同名")});
    const std::filesystem::path file = Block(listing, "同名", "bytes");
    Dialog dialog(Access(), m_index, u"door.dwg", file);
    EXPECT_EQ(Move(dialog), 1);
    ASSERT_EQ(dialog.Folders().size(), 1u);
    EXPECT_EQ(dialog.Folders()[0].id, base::Utf8ToUtf16(plain));
    EXPECT_EQ(BlocksIn(plain), std::vector<std::string>{"door.dwg"});
    EXPECT_TRUE(BlocksIn(listing).empty());
}

} // namespace
