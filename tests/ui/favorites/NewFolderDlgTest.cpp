#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Scale.h"
#include "favorites/FolderIndex.h"
#include "tests/ui/favorites/FavoritesDlgTestSupport.h"
#include "ui/favorites/CNewFolderDlg.h"

using controlstest::CountPixels;
using controlstest::Near;
using controlstest::Render;
using favoritestest::Click;
using favoritestest::Field;
using favoritestest::kToken;
using favoritestest::PressKeyIn;
using platform::Rgb;
using NameError = FolderNameDlg::NameError;
using Dialog = favoritestest::Scripted<CNewFolderDlg>;

namespace {

constexpr const char* kAddPath = "/gallery/favorite";

class NewFolderDlgTest : public favoritestest::FavoritesDlgTest {
protected:
    void SetUp() override {
        FavoritesDlgTest::SetUp();
        AddFolder("门窗");
    }
    favorites::FolderIndex m_index{Data() / "1024_收藏"};
};

// What one press of OK did with a typed name: the error shown and the dialog's result (the close
// box ends a dialog that stayed open).
struct Pressed {
    NameError error = NameError::None;
    int result = -1;
};

Pressed TypeAndPressOk(Dialog& dialog, const std::u16string& typed) {
    Pressed pressed;
    dialog.script = [&](Dialog& d) {
        Field(d, CNewFolderDlg::kNameField).SetText(typed);
        Click(d, CNewFolderDlg::kOkButton);
        pressed.error = d.Error();
        if (d.IsVisible())
            Click(d, CNewFolderDlg::kCloseBox);
    };
    pressed.result = dialog.DoModal(nullptr);
    return pressed;
}

// Each typed name against the name rules: what is refused shows error 2 and sends nothing, what
// passes is trimmed, sent and created, and the dialog answers 1 with the name created.
TEST_F(NewFolderDlgTest, TypedNamesAgainstTheNameRules) {
    const std::u16string longName(60, u'长');
    struct Case {
        const char* what;
        std::u16string typed;
        NameError error;
        std::u16string created; // "" when nothing may be created
    } cases[] = {
        {"empty", u"", NameError::None, u""},
        {"spaces only", u"   ", NameError::None, u""},
        {"ampersand", u"a&b", NameError::BadCharacter, u""},
        {"percent", u"50%", NameError::BadCharacter, u""},
        {"two ellipses", u"等等……", NameError::BadCharacter, u""},
        {"a full stop", u"图块.dwg", NameError::BadCharacter, u""},
        {"one dash", u"甲—乙", NameError::None, u"甲—乙"},
        {"spaces around", u"  收藏夹2 ", NameError::None, u"收藏夹2"},
        {"too long: the field keeps 50", longName, NameError::None, longName.substr(0, 50)},
        {"a name the user has", u"门窗", NameError::Taken, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = RequestsTo(kAddPath);
        const std::vector<std::string> foldersBefore = ServiceFolders();
        Dialog dialog(Access(), m_index, u"收藏夹1");
        const Pressed pressed = TypeAndPressOk(dialog, c.typed);
        EXPECT_EQ(pressed.error, c.error);
        if (c.created.empty()) {
            EXPECT_EQ(pressed.result, 2) << "the close box ended it";
            EXPECT_EQ(ServiceFolders(), foldersBefore);
            const bool asked = c.error == NameError::Taken;
            EXPECT_EQ(RequestsTo(kAddPath) - before, asked ? 1 : 0);
        } else {
            EXPECT_EQ(pressed.result, 1);
            EXPECT_EQ(dialog.NewName(), c.created);
            EXPECT_EQ(ServiceFolders().back(), base::Utf16ToUtf8(c.created));
            const favorites::IndexedFolder* folder = m_index.FindByName(c.created);
            ASSERT_NE(folder, nullptr);
            EXPECT_EQ(folder->key.path, m_index.Root() / base::Utf16ToUtf8(c.created));
        }
    }
}

// A refusal shows error 3 with the new-folder text; a request that fails shows nothing and keeps
// the dialog open, and pressing OK again once the service answers creates the folder.
TEST_F(NewFolderDlgTest, ARefusalShowsError3AndAFailedRequestNothing) {
    Dialog refused(Access("nobody"), m_index, u"收藏夹1");
    std::u16string refusedText;
    refused.script = [&](Dialog& d) {
        Click(d, CNewFolderDlg::kOkButton);
        refusedText = d.ErrorText();
        Click(d, CNewFolderDlg::kCloseButton);
    };
    EXPECT_EQ(refused.DoModal(nullptr), 2);
    EXPECT_EQ(refusedText, u"新建文件夹失败，请重试");

    m_service.AddFault(favoritestest::Fault(kAddPath, service::FaultKind::Status500));
    Dialog retried(Access(), m_index, u"收藏夹1");
    NameError afterFailure = NameError::Taken;
    bool openAfterFailure = false;
    retried.script = [&](Dialog& d) {
        Click(d, CNewFolderDlg::kOkButton);
        afterFailure = d.Error();
        openAfterFailure = d.IsVisible();
        m_service.ClearFaults();
        Click(d, CNewFolderDlg::kOkButton);
    };
    EXPECT_EQ(retried.DoModal(nullptr), 1);
    EXPECT_EQ(afterFailure, NameError::None);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(ServiceFolders(), (std::vector<std::string>{"门窗", "收藏夹1"}));
}

// The index takes every folder of the reply under the mirror, emptying the list of one it knew;
// names that cannot be paths stay out.
TEST_F(NewFolderDlgTest, TheReplysFoldersEnterTheIndex) {
    m_index.SetBlocks({u"5", u"门窗", m_index.Root() / "门窗"},
                      {favoritestest::Block(u"b1", u"door.dwg")});
    m_service.ServeBytes(kAddPath, "<?xml version=\"1.0\"?>\r\n<root>\r\n"
                                   "<favorites favorites_id=\"5\" favorites_name=\"门窗\"/>\r\n"
                                   "<favorites favorites_id=\"8\" favorites_name=\"..\"/>\r\n"
                                   "<favorites favorites_id=\"9\" favorites_name=\"a/b\"/>\r\n"
                                   "<favorites favorites_id=\"10\" favorites_name=\"新的\"/>\r\n"
                                   "</root>\r\n");
    Dialog dialog(Access(), m_index, u"新的");
    dialog.script = [](Dialog& d) { Click(d, CNewFolderDlg::kOkButton); };
    ASSERT_EQ(dialog.DoModal(nullptr), 1);
    EXPECT_EQ(dialog.NewName(), u"新的");
    ASSERT_EQ(m_index.Folders().size(), 2u);
    EXPECT_EQ(m_index.Folders()[0].key,
              (favorites::FolderKey{u"5", u"门窗", m_index.Root() / "门窗"}));
    EXPECT_TRUE(m_index.Folders()[0].blocks.empty());
    EXPECT_EQ(m_index.Folders()[1].key,
              (favorites::FolderKey{u"10", u"新的", m_index.Root() / "新的"}));
}

// Enter in the name field is OK, once; Escape there and Enter elsewhere do nothing; the close box
// and "关闭" answer 2.
TEST_F(NewFolderDlgTest, KeysAndTheClosingButtons) {
    struct Case {
        const char* what;
        std::function<void(Dialog&)> act;
        int result; // -1: the dialog is still open afterwards
        int requests;
    } cases[] = {
        {"Enter in the field",
         [](Dialog& d) { PressKeyIn(d, CNewFolderDlg::kNameField, Qt::Key_Return); }, 1, 1},
        {"Escape in the field",
         [](Dialog& d) { PressKeyIn(d, CNewFolderDlg::kNameField, Qt::Key_Escape); }, -1, 0},
        {"Enter on the dialog",
         [](Dialog& d) {
             d.WindowProc(platform::kMsgKeyDown, platform::kKeyReturn, 0);
             d.ChildById(CNewFolderDlg::kOkButton)
                 ->WindowProc(platform::kMsgKeyDown, platform::kKeyReturn, 0);
         },
         -1, 0},
        {"Escape on the dialog",
         [](Dialog& d) { d.WindowProc(platform::kMsgKeyDown, platform::kKeyEscape, 0); }, -1, 0},
        {"the close box", [](Dialog& d) { Click(d, CNewFolderDlg::kCloseBox); }, 2, 0},
        {"关闭", [](Dialog& d) { Click(d, CNewFolderDlg::kCloseButton); }, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_service.ClearRequests();
        Dialog dialog(Access(), m_index, base::Utf8ToUtf16(std::string("按键") + c.what));
        bool stillOpen = false;
        dialog.script = [&](Dialog& d) {
            c.act(d);
            stillOpen = d.IsVisible();
            if (stillOpen)
                Click(d, CNewFolderDlg::kCloseBox);
        };
        const int result = dialog.DoModal(nullptr);
        EXPECT_EQ(stillOpen, c.result == -1);
        EXPECT_EQ(result, c.result == -1 ? 2 : c.result);
        EXPECT_EQ(RequestsTo(kAddPath), c.requests);
    }
}

// An error paints the field's frame and its text in red; typing clears both.
TEST_F(NewFolderDlgTest, TypingClearsTheError) {
    const auto red = [](platform::Color c) { return Near(c, Rgb(235, 83, 80), 12); };
    platform::Image failed, typed;
    NameError afterTyping = NameError::Taken;
    Dialog dialog(Access(), m_index, u"a&b");
    dialog.script = [&](Dialog& d) {
        Click(d, CNewFolderDlg::kOkButton);
        failed = Render(d);
        Field(d, CNewFolderDlg::kNameField).SetText(u"ab");
        afterTyping = d.Error();
        typed = Render(d);
        Click(d, CNewFolderDlg::kCloseButton);
    };
    EXPECT_EQ(dialog.DoModal(nullptr), 2);
    const platform::Rect errorText{135, 49, 315, 69};
    const platform::Rect frameLeft{31, 80, 33, 104};
    EXPECT_GT(CountPixels(failed, errorText, red), 50);
    EXPECT_GT(CountPixels(failed, frameLeft, red), 20);
    EXPECT_EQ(afterTyping, NameError::None);
    EXPECT_EQ(CountPixels(typed, errorText, red), 0);
    EXPECT_EQ(CountPixels(typed, frameLeft, red), 0);
    EXPECT_GT(CountPixels(typed, frameLeft,
                          [](platform::Color c) { return Near(c, Rgb(183, 183, 183), 12); }),
              20);
}

// While the service answers, the dialog takes no input: a click on OK and a second OK command
// send nothing more, and the one answer ends the dialog.
TEST_F(NewFolderDlgTest, InputIsHeldOffWhileTheServiceAnswers) {
    Dialog dialog(Access(), m_index, u"等待中");
    bool enabledDuring = true;
    dialog.probe = [&](Dialog& d) {
        enabledDuring = d.IsEnabled();
        Click(d, CNewFolderDlg::kOkButton);
        d.WindowProc(platform::kMsgCommand, platform::MakeCommandParam(CNewFolderDlg::kOkButton, 0),
                     0);
    };
    dialog.script = [](Dialog& d) {
        // The probe waits in the queue and runs inside the wait that OK starts.
        d.Probe();
        Click(d, CNewFolderDlg::kOkButton);
    };
    EXPECT_EQ(dialog.DoModal(nullptr), 1);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(RequestsTo(kAddPath), 1);
    EXPECT_EQ(ServiceFolders(), (std::vector<std::string>{"门窗", "等待中"}));
}

} // namespace

namespace {

// A press in the top 30 units moves the dialog as a caption would; a press below does not.
TEST_F(NewFolderDlgTest, APressOnTheTitleStripMovesTheDialog) {
    platform::Rect before, dragged, below;
    Dialog dialog(Access(), m_index, u"收藏夹2");
    dialog.script = [&](Dialog& d) {
        using controlstest::At;
        before = d.WindowRect();
        d.WindowProc(platform::kMsgLButtonDown, 0, At(150, 29));
        d.WindowProc(platform::kMsgMouseMove, 0, At(190, 59));
        d.WindowProc(platform::kMsgLButtonUp, 0, At(190, 59));
        dragged = d.WindowRect();
        d.WindowProc(platform::kMsgLButtonDown, 0, At(150, 30));
        d.WindowProc(platform::kMsgMouseMove, 0, At(190, 60));
        d.WindowProc(platform::kMsgLButtonUp, 0, At(190, 60));
        below = d.WindowRect();
        Click(d, CNewFolderDlg::kCloseBox);
    };
    dialog.DoModal(nullptr);
    EXPECT_EQ(dragged, before.Offset(40, 30));
    EXPECT_EQ(below, dragged);
}

} // namespace
