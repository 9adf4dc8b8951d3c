#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "platform/Timers.h"
#include "tests/ui/favorites/CollectDlgTestSupport.h"
#include "ui/favorites/CCollectiondlg.h"

namespace {

using collecttest::Asked;
using collecttest::kToken;
using Dialog = collecttest::Scripted<CCollectiondlg>;

const PopTipText kNetworkTip{u"收藏图块", u"网络异常，请检查网络后重试", u"", u"确定", u""};
const PopTipText kFailedTip{u"收藏图块", u"图块收藏失败，请重试。", u"", u"确定", u""};
const PopTipText kReplaceTip{u"收藏图块", u"此位置包含同名图块", u"是否替换", u"替换", u"取消"};

std::vector<PopTipText> TextsOf(const std::vector<Asked>& asked) {
    std::vector<PopTipText> texts;
    for (const Asked& a : asked)
        texts.push_back(a.text);
    return texts;
}

class CollectiondlgTest : public collecttest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        m_drawing = m_folder / "gallery" / "Door.dwg";
        ASSERT_TRUE(testsupport::WriteSampleDrawing(m_drawing, 2));
    }

    // Runs the dialog for the drawing under name: it picks folder pick (when >= 0) and presses
    // "收藏".
    int Collect(Dialog& dialog, int pick = -1) {
        dialog.script = [pick](Dialog& d) {
            if (pick >= 0)
                d.FolderList().PickItem(pick);
            d.ClickButton(CCollectiondlg::kOkButton);
        };
        return dialog.DoModal(nullptr);
    }

    std::filesystem::path m_drawing;
};

// The block travels under its name in lower case with one ".dwg", into the folder picked, and
// its temporary copy is gone afterwards.
TEST_F(CollectiondlgTest, CollectsUnderTheLowerCaseNameIntoThePickedFolder) {
    const std::string first = AddFolder("门窗");
    const std::string second = AddFolder("家具");
    struct Case {
        std::u16string name;
        std::string sent;
    };
    for (const Case& c : {Case{u"Door.DWG", "door.dwg"}, Case{u"Sofa", "sofa.dwg"},
                          Case{u"圆桌.dwg", "圆桌.dwg"}}) {
        SCOPED_TRACE(base::Utf16ToUtf8(c.name));
        Dialog dialog(Access(), c.name, m_drawing);
        std::vector<FolderChoice> listed;
        std::u16string shownName;
        dialog.script = [&](Dialog& d) {
            listed = d.Folders();
            shownName = d.NameField();
            d.FolderList().PickItem(1);
            d.ClickButton(CCollectiondlg::kOkButton);
        };
        EXPECT_EQ(dialog.DoModal(nullptr), 1);
        EXPECT_EQ(listed, (std::vector<FolderChoice>{{base::Utf8ToUtf16(first), u"门窗", {}},
                                                     {base::Utf8ToUtf16(second), u"家具", {}}}));
        EXPECT_EQ(shownName, c.name);
        EXPECT_EQ(dialog.ChosenFolder(), u"家具");
        EXPECT_TRUE(dialog.asked.empty());
        EXPECT_EQ(TemporaryCopies(), 0);
        ASSERT_FALSE(BlocksIn(second).empty());
        EXPECT_EQ(BlocksIn(second).back(), c.sent);
    }
    EXPECT_TRUE(BlocksIn(first).empty());
    const auto folder = m_service.Favorites().Folder(kToken, second);
    ASSERT_TRUE(folder);
    EXPECT_EQ(Read(*m_service.Favorites().DrawingFile(folder->blocks[0].id)), Read(m_drawing))
        << "the drawing's own bytes arrived";
    EXPECT_EQ(QueriesTo("/gallery/dwg_collectu").front(),
              std::string("usertoken=") + kToken + "&favorites_id=" + second + "&force=0");
}

// "2": a same-named block is there. "替换" sends the block again with force 1 and it replaces the
// old one; "取消" ends the dialog as cancelled with the old block kept.
TEST_F(CollectiondlgTest, ASameNamedBlockIsReplacedOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* what;
        int answer;
        int result;
        std::vector<std::string> forces;
        bool replaced;
    };
    for (const Case& c : {
             Case{"替换", 1, 1, {"force=0", "force=1"}, true},
             Case{"取消", 2, 2, {"force=0"}, false},
         }) {
        SCOPED_TRACE(c.what);
        m_service.ClearRequests();
        const std::string id = AddFolder(std::string("收藏夹") + c.what);
        std::string blockId;
        ASSERT_EQ(m_service.Favorites().Collect(kToken, id, {"door.dwg", "old bytes"},
                                                service::ReplaceBlock::No, &blockId),
                  service::CollectResult::Collected);
        Dialog dialog(Access(), u"door", m_drawing);
        dialog.answers = {c.answer};
        dialog.script = [](Dialog& d) {
            d.FolderList().PickItem(d.FolderList().GetCount() - 1);
            d.ClickButton(CCollectiondlg::kOkButton);
        };
        EXPECT_EQ(dialog.DoModal(nullptr), c.result);
        EXPECT_EQ(TextsOf(dialog.asked), std::vector<PopTipText>{kReplaceTip});
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].title, u"收藏图块") << "the pop-up's own title";
        EXPECT_TRUE(dialog.asked[0].secondShown);
        EXPECT_EQ(dialog.ChosenFolder(),
                  c.replaced ? base::Utf8ToUtf16(std::string("收藏夹") + c.what) : u"");
        std::vector<std::string> forces;
        for (const std::string& query : QueriesTo("/gallery/dwg_collectu"))
            forces.push_back(query.substr(query.rfind('&') + 1));
        EXPECT_EQ(forces, c.forces);
        EXPECT_EQ(BlocksIn(id), std::vector<std::string>{"door.dwg"});
        const std::string stored = Read(*m_service.Favorites().DrawingFile(blockId));
        EXPECT_EQ(stored == Read(m_drawing), c.replaced);
        EXPECT_EQ(TemporaryCopies(), 0);
    }
}

// Every other answer is a failure with its notice: "3" says the collecting failed, an empty or
// unknown reply and a failed request say the network failed.
TEST_F(CollectiondlgTest, FailedUploadsTellWhyAndCollectNothing) {
    AddFolder("门窗");
    struct Case {
        const char* what;
        const char* reply; // served in place of the upload's answer; null: the request fails
        PopTipText tip;
    };
    for (const Case& c : {
             Case{"reply 3", "3", kFailedTip},
             Case{"empty reply", "", kNetworkTip},
             Case{"unknown reply", "ok", kNetworkTip},
             Case{"failed request", nullptr, kNetworkTip},
         }) {
        SCOPED_TRACE(c.what);
        m_service.ClearFaults();
        if (c.reply)
            m_service.ServeBytes("/gallery/dwg_collectu", c.reply, "text/plain");
        else
            m_service.AddFault(collecttest::FailingRequests("/gallery/dwg_collectu"));
        Dialog dialog(Access(), u"door", m_drawing);
        EXPECT_EQ(Collect(dialog), 2);
        EXPECT_EQ(TextsOf(dialog.asked), std::vector<PopTipText>{c.tip});
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_FALSE(dialog.asked[0].secondShown) << "one button";
        EXPECT_EQ(dialog.asked[0].firstLabel, u"确定");
        EXPECT_EQ(dialog.ChosenFolder(), u"");
        EXPECT_EQ(TemporaryCopies(), 0);
    }
}

// While the block travels the dialog is hidden, and its owner takes no input until the answer is
// back: a slow upload is watched from a timer of the owner.
TEST_F(CollectiondlgTest, TheOwnerTakesNoInputWhileTheBlockTravels) {
    AddFolder("门窗");
    service::FaultRule slow;
    slow.pathPrefix = "/gallery/dwg_collectu";
    slow.kind = service::FaultKind::Delay;
    slow.delayMs = 300;
    m_service.AddFault(slow);
    controlstest::Recorder owner({});
    ASSERT_TRUE(owner.Open({800, 500}, controlstest::Recorder::Shown::No));
    Dialog dialog(Access(), u"door", m_drawing);
    bool ownerHeldOff = false;
    bool dialogShown = true;
    platform::Timers().Start(
        &owner, 1, 5,
        [&] {
            if (dialog.IsRunning() && !owner.IsEnabled()) {
                ownerHeldOff = true;
                dialogShown = dialog.IsVisible();
            }
        });
    dialog.script = [](Dialog& d) { d.ClickButton(CCollectiondlg::kOkButton); };
    EXPECT_EQ(dialog.DoModal(&owner), 1);
    platform::Timers().Stop(&owner, 1);
    EXPECT_TRUE(ownerHeldOff);
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(owner.IsEnabled()) << "given back afterwards";
}

// Without a folder list the dialog tells of the network and ends before it shows.
TEST_F(CollectiondlgTest, AFailedFolderListEndsTheDialogAfterTheNotice) {
    m_service.AddFault(collecttest::FailingRequests("/gallery/get_u_f"));
    Dialog dialog(Access(), u"door", m_drawing);
    EXPECT_EQ(Collect(dialog), 2);
    EXPECT_FALSE(dialog.scriptRan);
    EXPECT_EQ(TextsOf(dialog.asked), std::vector<PopTipText>{kNetworkTip});
    EXPECT_TRUE(QueriesTo("/gallery/dwg_collectu").empty());
}

// An account without folders gets "收藏夹1", and the block goes into it by the id the service
// gave it.
TEST_F(CollectiondlgTest, AnAccountWithoutFoldersCollectsIntoTheNewDefaultFolder) {
    Dialog dialog(Access(), u"door", m_drawing);
    std::vector<FolderChoice> listed;
    dialog.script = [&](Dialog& d) {
        listed = d.Folders();
        d.ClickButton(CCollectiondlg::kOkButton);
    };
    EXPECT_EQ(dialog.DoModal(nullptr), 1);
    const auto folders = m_service.Favorites().Folders(kToken);
    ASSERT_TRUE(folders);
    ASSERT_EQ(folders->size(), 1u);
    EXPECT_EQ((*folders)[0].name, "收藏夹1");
    EXPECT_EQ(listed,
              (std::vector<FolderChoice>{{base::Utf8ToUtf16((*folders)[0].id), u"收藏夹1", {}}}));
    EXPECT_EQ(dialog.ChosenFolder(), u"收藏夹1");
    EXPECT_EQ(BlocksIn((*folders)[0].id), std::vector<std::string>{"door.dwg"});
}

// Two folders of one name are two entries, each collecting into its own folder.
TEST_F(CollectiondlgTest, FoldersOfTheSameNameKeepTheirOwnIds) {
    const std::string first = AddFolder("甲");
    const std::string second = AddFolder("乙");
    m_service.ServeBytes("/gallery/get_u_f",
                         "<root><favorites favorites_id=\"" + first +
                             "\" favorites_name=\"同名\"/><favorites favorites_id=\"" + second +
                             "\" favorites_name=\"同名\"/><favorites favorites_id=\"\" "
                             "favorites_name=\"无号\"/></root>",
                         "text/xml");
    for (int pick : {0, 1}) {
        Dialog dialog(Access(), pick == 0 ? u"first" : u"second", m_drawing);
        EXPECT_EQ(Collect(dialog, pick), 1);
        EXPECT_EQ(dialog.Folders().size(), 2u) << "a folder without an id is not offered";
        EXPECT_EQ(dialog.ChosenFolder(), u"同名");
    }
    EXPECT_EQ(BlocksIn(first), std::vector<std::string>{"first.dwg"});
    EXPECT_EQ(BlocksIn(second), std::vector<std::string>{"second.dwg"});
}

// A folder list that cannot be read leaves the list empty, and "收藏" then sends nothing.
TEST_F(CollectiondlgTest, AnUnreadableFolderListSendsNothing) {
    AddFolder("门窗");
    m_service.ServeBytes("/gallery/get_u_f", "error", "text/plain");
    Dialog dialog(Access(), u"door", m_drawing);
    EXPECT_EQ(Collect(dialog), 2);
    EXPECT_TRUE(dialog.Folders().empty());
    EXPECT_EQ(TextsOf(dialog.asked), std::vector<PopTipText>{kNetworkTip});
    EXPECT_TRUE(QueriesTo("/gallery/dwg_collectu").empty());
    EXPECT_TRUE(QueriesTo("/gallery/favorite").empty()) << "no default folder for an unread list";
}

// A drawing that is missing, or a name that cannot be a file name, collects nothing and leaves
// nothing in the temporary folder.
TEST_F(CollectiondlgTest, NoCopyNoUpload) {
    AddFolder("门窗");
    struct Case {
        const char* what;
        std::u16string name;
        std::filesystem::path file;
    };
    for (const Case& c : {
             Case{"missing drawing", u"door", m_folder / "missing.dwg"},
             Case{"no drawing", u"door", {}},
             Case{"a folder for a drawing", u"door", m_folder},
             Case{"name with a separator", u"../door", m_drawing},
         }) {
        SCOPED_TRACE(c.what);
        Dialog dialog(Access(), c.name, c.file);
        EXPECT_EQ(Collect(dialog), 2);
        EXPECT_TRUE(dialog.asked.empty());
        EXPECT_EQ(TemporaryCopies(), 0);
    }
    EXPECT_TRUE(QueriesTo("/gallery/dwg_collectu").empty());
}

} // namespace
