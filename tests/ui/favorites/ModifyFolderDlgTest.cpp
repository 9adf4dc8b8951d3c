#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "favorites/FolderIndex.h"
#include "tests/ui/favorites/FavoritesDlgTestSupport.h"
#include "ui/favorites/CModifyFolderDlg.h"

using favoritestest::Click;
using favoritestest::Field;
using favoritestest::kToken;
using Kind = CModifyFolderDlg::Kind;
using NameError = FolderNameDlg::NameError;
using Dialog = favoritestest::Scripted<CModifyFolderDlg>;

namespace {

constexpr const char* kFolderPath = "/gallery/favorite";
constexpr const char* kBlockPath = "/gallery/cdwgrn";

// The user's folders 门窗 (holding door.dwg and Gate.DWG) and 卫浴 on the service, and the index
// as the mirror loaded them.
class ModifyFolderDlgTest : public favoritestest::FavoritesDlgTest {
protected:
    void SetUp() override {
        FavoritesDlgTest::SetUp();
        m_doors = AddFolder("门窗", {"door.dwg", "Gate.DWG"});
        AddFolder("卫浴");
        const auto folders = m_service.Favorites().Folders(kToken);
        for (const service::FavoriteFolder& folder : folders.value()) {
            std::vector<favorites::BlockEntry> blocks;
            for (const service::FavoriteBlock& block : folder.blocks)
                blocks.push_back(favoritestest::Block(base::Utf8ToUtf16(block.id),
                                                      base::Utf8ToUtf16(block.fileName)));
            const std::u16string name = base::Utf8ToUtf16(folder.name);
            m_index.SetBlocks({base::Utf8ToUtf16(folder.id), name, Root() / folder.name},
                              std::move(blocks));
        }
    }
    std::filesystem::path Root() const { return Data() / "1024_收藏"; }
    std::string BlockId(const std::string& fileName) {
        const auto folder = m_service.Favorites().Folder(kToken, m_doors);
        for (const service::FavoriteBlock& block : folder.value().blocks)
            if (block.fileName == fileName)
                return block.id;
        return "";
    }

    std::string m_doors;
    favorites::FolderIndex m_index{Root()};
};

struct Outcome {
    std::u16string shown; // what the field showed at the start
    NameError error = NameError::None;
    int result = -1;
};

// Runs a rename of oldName in the folder at folderPath, typing typed (nothing typed: the field
// as it was) and pressing OK; a dialog still open is closed with its close box.
Outcome Rename(Dialog& dialog, std::optional<std::u16string> typed) {
    Outcome outcome;
    dialog.script = [&](Dialog& d) {
        auto& field = Field(d, CModifyFolderDlg::kNameField);
        outcome.shown = field.Text();
        if (typed)
            field.SetText(*typed);
        Click(d, CModifyFolderDlg::kOkButton);
        outcome.error = d.Error();
        if (d.IsVisible())
            Click(d, CModifyFolderDlg::kCloseBox);
    };
    outcome.result = dialog.DoModal(nullptr);
    return outcome;
}

// A folder is renamed by its id in the index; a name the user has shows error 1, a refusal
// error 3, a folder the index does not know error 3 without a request, and an unchanged name
// ends the dialog as cancelled without one. The rename that succeeds comes last.
TEST_F(ModifyFolderDlgTest, RenamingAFolder) {
    struct Case {
        const char* what;
        const char* token;
        std::u16string oldName;
        std::u16string typed;
        int result;
        NameError error;
        int requests;
        std::vector<std::string> folders; // on the service afterwards
    } cases[] = {
        {"a name the user has", kToken, u"门窗", u"卫浴", 2, NameError::Taken, 1, {"门窗", "卫浴"}},
        {"unchanged", kToken, u"门窗", u"门窗 ", 2, NameError::None, 0, {"门窗", "卫浴"}},
        {"not in the index", kToken, u"阳台", u"露台", 2, NameError::Refused, 0, {"门窗", "卫浴"}},
        {"refused", "nobody", u"门窗", u"厨房", 2, NameError::Refused, 1, {"门窗", "卫浴"}},
        {"renamed", kToken, u"门窗", u" 厨房 ", 1, NameError::None, 1, {"厨房", "卫浴"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_service.ClearRequests();
        Dialog dialog(Access(c.token), m_index, Kind::Folder, Root(), c.oldName);
        const Outcome outcome = Rename(dialog, c.typed);
        EXPECT_EQ(outcome.shown, c.oldName);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(RequestsTo(kFolderPath), c.requests);
        EXPECT_EQ(ServiceFolders(), c.folders);
        if (c.result == 1)
            EXPECT_EQ(dialog.NewName(), u"厨房");
        if (c.error == NameError::Refused)
            EXPECT_EQ(dialog.ErrorText(), u"更改名称失败，请重试");
        // The dialog leaves the index to its caller.
        EXPECT_NE(m_index.FindByName(u"门窗"), nullptr);
    }
}

// A block's field shows its name without the extension; the new file name gets ".dwg", the reply's
// entries come back, and the service's answers map to the errors.
TEST_F(ModifyFolderDlgTest, RenamingABlock) {
    struct Case {
        const char* what;
        std::u16string oldName;
        std::optional<std::u16string> typed;
        std::u16string shown;
        int result;
        NameError error;
        int requests;
    } cases[] = {
        {"renamed", u"door.dwg", u"大门", u"door", 1, NameError::None, 1},
        {"upper-case extension shown cut", u"Gate.DWG", u"侧门", u"Gate", 1, NameError::None, 1},
        {"unchanged", u"Gate.DWG", std::nullopt, u"Gate", 2, NameError::None, 0},
        {"typed with its extension", u"Gate.DWG", u"Gate.DWG", u"Gate", 2, NameError::BadCharacter,
         0},
        {"not in the index", u"window.dwg", u"窗", u"window", 2, NameError::Refused, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_service.ClearRequests();
        const std::string id = BlockId(base::Utf16ToUtf8(c.oldName));
        Dialog dialog(Access(), m_index, Kind::Block, Root() / "门窗", c.oldName);
        const Outcome outcome = Rename(dialog, c.typed);
        EXPECT_EQ(outcome.shown, c.shown);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(RequestsTo(kBlockPath), c.requests);
        if (c.result != 1)
            continue;
        const std::u16string fileName = *c.typed + u".dwg";
        EXPECT_EQ(dialog.NewName(), fileName);
        const auto& blocks = dialog.ReplyBlocks();
        ASSERT_EQ(blocks.size(), 2u);
        const auto renamed = std::find_if(blocks.begin(), blocks.end(),
                                          [&](const auto& b) { return b.filename == fileName; });
        ASSERT_NE(renamed, blocks.end());
        EXPECT_EQ(renamed->id, base::Utf8ToUtf16(id));
        EXPECT_FALSE(renamed->url.empty());
        EXPECT_EQ(BlockId(base::Utf16ToUtf8(fileName)), id) << "renamed on the service";
    }
}

// The service's other answers to a block rename: a failed request keeps the dialog open without
// an error, a block the service does not know shows error 1, a reply without "root" ends the
// dialog with 2. The cases run in this order: each leaves its arrangement behind.
TEST_F(ModifyFolderDlgTest, TheServicesAnswersToABlockRename) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int result;
        NameError error;
    } cases[] = {
        {"request failed",
         [this] {
             m_service.AddFault(favoritestest::Fault(kBlockPath, service::FaultKind::Status500));
         },
         2, NameError::None},
        {"unknown block",
         [this] {
             m_index.SetBlocks(m_index.FindByName(u"门窗")->key,
                               {favoritestest::Block(u"999", u"door.dwg")});
         },
         2, NameError::Taken},
        {"no root",
         [this] { m_service.ServeBytes(kBlockPath, "<?xml version=\"1.0\"?>\r\n<other/>\r\n"); }, 2,
         NameError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        Dialog dialog(Access(), m_index, Kind::Block, Root() / "门窗", u"door.dwg");
        bool closedByService = false;
        dialog.script = [&](Dialog& d) {
            Field(d, CModifyFolderDlg::kNameField).SetText(u"大门");
            Click(d, CModifyFolderDlg::kOkButton);
            closedByService = !d.IsVisible();
            if (!closedByService)
                Click(d, CModifyFolderDlg::kCloseButton);
        };
        EXPECT_EQ(dialog.DoModal(nullptr), c.result);
        EXPECT_EQ(dialog.Error(), c.error);
        EXPECT_EQ(closedByService, std::string(c.what) == "no root");
        EXPECT_TRUE(dialog.ReplyBlocks().empty());
        m_service.ClearFaults();
    }
}

} // namespace
