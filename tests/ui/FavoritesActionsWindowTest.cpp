#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/LibraryNode.h"
#include "platform/Dialog.h"
#include "platform/EditBox.h"
#include "platform/ListView.h"
#include "platform/Messages.h"
#include "tests/ui/FavoritesWindowFixture.h"
#include "tools/service/FaultRule.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/favorites/CCollectiondlg.h"
#include "ui/favorites/CModifyFolderDlg.h"
#include "ui/favorites/CMoveCollectBlkDlg.h"
#include "ui/favorites/CNewFolderDlg.h"
#include "ui/favorites/CShareDWGblockDlg.h"
#include "ui/favorites/ShareSelComboBox.h"
#include "ui/main/MainIds.h"

// The user's changes to the favorites through the main window, against the reference service in
// this process: each menu, dialog and tool reaches the service, and the mirror on disk and the
// row follow only what the service accepted.
namespace {

using namespace favoritestest;
namespace fs = std::filesystem;

// The dialog whose modal run is innermost, when it is a T.
template <class T> T* Running() {
    return dynamic_cast<T*>(platform::Dialog::Innermost());
}

// A press and release on control id of window, as a click does.
void Press(platform::Window& window, unsigned id) {
    platform::Window* button = window.ChildById(id);
    ASSERT_NE(button, nullptr) << id;
    platform::PostMessage(button->Handle(), platform::kMsgLButtonDown, 0,
                          platform::PackPoint({5, 5}));
    platform::PostMessage(button->Handle(), platform::kMsgLButtonUp, 0,
                          platform::PackPoint({5, 5}));
}

// The name dialogs' field and OK button.
constexpr unsigned kNameField = 2010;
constexpr unsigned kNameOk = 2001;
// The collect and move dialogs' OK button.
constexpr unsigned kCollectOk = 1003;

void TypeName(platform::Window& dialog, const std::u16string& name) {
    static_cast<platform::EditBox*>(dialog.ChildById(kNameField))->SetText(name);
}

std::u16string Text(const std::string& utf8) {
    return base::Utf8ToUtf16(utf8);
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

class FavoritesActionsTest : public FavoritesWindowTest {
protected:
    // The user's folders on the service by name, in the service's order.
    std::vector<std::string> ServiceFolders() {
        std::vector<std::string> names;
        for (const auto& folder :
             m_service.Favorites().Folders(kToken).value_or(std::vector<service::FavoriteFolder>{}))
            names.push_back(folder.name);
        return names;
    }
    // The block file names of the service's folder called name.
    std::vector<std::string> ServiceBlocks(const std::string& name) {
        std::vector<std::string> blocks;
        for (const auto& folder :
             m_service.Favorites().Folders(kToken).value_or(std::vector<service::FavoriteFolder>{}))
            if (folder.name == name)
                for (const auto& block : folder.blocks)
                    blocks.push_back(block.fileName);
        return blocks;
    }
    // Steps: the favorites row with count blocks in the open folder, their drawings downloaded
    // into folder of the mirror.
    static std::vector<Step> ShowFolderDownloaded(const std::string& folder, int count) {
        std::vector<Step> steps = ShowFavorites();
        steps.push_back(
            {"folder listed and downloaded",
             [folder, count](ScriptedMainWindow& w) {
                 if (!FavoritesRowShown(w) || w.Gallery().ItemCount() != count)
                     return false;
                 for (int i = 0; i < count; ++i)
                     if (!IsFile(Mirror() / folder / (folder + "-" + std::to_string(i) + ".dwg")))
                         return false;
                 return true;
             },
             nullptr});
        return steps;
    }
    void Run(std::vector<Step> steps) {
        ScriptedMainWindow window(std::move(steps), kLimitMs);
        ASSERT_EQ(window.DoModal(nullptr), 42) << window.timedOutAt;
    }
};

// "新建文件夹" offers the first free default name; the folder typed is made on the service and
// in the mirror, and the row opens it.
TEST_F(FavoritesActionsTest, ANewFolderIsMadeOnTheServiceAndOpened) {
    AddFolder("门窗", 1);
    std::u16string offered;
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"new folder asked", nullptr,
                     [](ScriptedMainWindow& w) {
                         w.Post(platform::kMsgCommand,
                                platform::MakeCommandParam(ui::ids::kNewFolder, 0));
                     }});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CNewFolderDlg>(); },
                     [&](ScriptedMainWindow&) {
                         CNewFolderDlg& dialog = *Running<CNewFolderDlg>();
                         offered = dialog.ChildById(kNameField)->WindowText();
                         TypeName(dialog, u"  卫浴 ");
                         Press(dialog, kNameOk);
                     }});
    steps.push_back({"new folder open",
                     [](ScriptedMainWindow& w) {
                         const auto open = w.Favorites().Row().OpenFolderPath();
                         return !Running<CNewFolderDlg>() && FavoritesRowShown(w) && open &&
                                *open == Mirror() / "卫浴";
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(offered, Text("收藏夹1"));
    EXPECT_EQ(ServiceFolders(), (std::vector<std::string>{"门窗", "卫浴"}));
    EXPECT_TRUE(fs::is_directory(Mirror() / "卫浴"));
}

// The folder menu's "重命名": the service renames the folder, and its mirror folder moves with
// its drawing, which needs no second download.
TEST_F(FavoritesActionsTest, AFolderRenamedMovesItsMirrorFolder) {
    AddFolder("门窗", 1);
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"folder menu", nullptr,
                     [](ScriptedMainWindow& w) {
                         w.Favorites().Edits().SetMenuChooser(
                             [](platform::PopupMenu&) { return 2000u; }); // "重命名"
                         w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesFolderMenu,
                                ui::ids::kFirstSubCategory);
                     }});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CModifyFolderDlg>(); },
                     [](ScriptedMainWindow&) {
                         CModifyFolderDlg& dialog = *Running<CModifyFolderDlg>();
                         TypeName(dialog, u"门和窗");
                         Press(dialog, kNameOk);
                     }});
    steps.push_back({"renamed folder open",
                     [](ScriptedMainWindow& w) {
                         const auto open = w.Favorites().Row().OpenFolderPath();
                         return !Running<CModifyFolderDlg>() && open &&
                                *open == Mirror() / "门和窗" && w.Gallery().ItemCount() == 1;
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(ServiceFolders(), (std::vector<std::string>{"门和窗"}));
    EXPECT_TRUE(IsFile(Mirror() / "门和窗" / "门窗-0.dwg"));
    EXPECT_FALSE(fs::exists(Mirror() / "门窗"));
}

// The block menu's "重命名" renames the block on the service; its drawing keeps its bytes under
// the new name.
TEST_F(FavoritesActionsTest, ABlockRenamedKeepsItsDrawing) {
    AddFolder("门窗", 1);
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"block menu", nullptr,
                     [](ScriptedMainWindow& w) {
                         w.Favorites().Edits().SetMenuChooser(
                             [](platform::PopupMenu&) { return 2000u; });
                         w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesBlockMenu, 0);
                     }});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CModifyFolderDlg>(); },
                     [](ScriptedMainWindow&) {
                         CModifyFolderDlg& dialog = *Running<CModifyFolderDlg>();
                         TypeName(dialog, u"推拉门");
                         Press(dialog, kNameOk);
                     }});
    steps.push_back({"renamed block listed",
                     [](ScriptedMainWindow& w) {
                         const catalogue::LibraryNode* block = w.Gallery().ShownNode(0);
                         return !Running<CModifyFolderDlg>() && block &&
                                block->path == Mirror() / "门窗" / "推拉门.dwg";
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(ServiceBlocks("门窗"), (std::vector<std::string>{"推拉门.dwg"}));
    std::ifstream drawing(Mirror() / "门窗" / "推拉门.dwg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(drawing), {}), service::SampleDrawing(0));
    EXPECT_FALSE(fs::exists(Mirror() / "门窗" / "门窗-0.dwg"));
}

// The block menu's "移动" moves the block into the folder picked; the source folder is listed
// again without it.
TEST_F(FavoritesActionsTest, ABlockMovesToTheFolderPicked) {
    AddFolder("门窗", 2);
    AddFolder("卫浴", 0);
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 2);
    steps.push_back({"block menu", nullptr,
                     [](ScriptedMainWindow& w) {
                         w.Favorites().Edits().SetMenuChooser(
                             [](platform::PopupMenu&) { return 2002u; }); // "移动"
                         w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesBlockMenu, 1);
                     }});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CMoveCollectBlkDlg>(); },
                     [](ScriptedMainWindow&) {
                         CMoveCollectBlkDlg& dialog = *Running<CMoveCollectBlkDlg>();
                         static_cast<ShareSelComboBox*>(dialog.ChildById(1002))->PickItem(0);
                         Press(dialog, kCollectOk);
                     }});
    steps.push_back({"source listed again",
                     [](ScriptedMainWindow& w) {
                         return !Running<CMoveCollectBlkDlg>() && w.Gallery().ItemCount() == 1;
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(ServiceBlocks("门窗"), (std::vector<std::string>{"门窗-0.dwg"}));
    EXPECT_EQ(ServiceBlocks("卫浴"), (std::vector<std::string>{"门窗-1.dwg"}));
    EXPECT_FALSE(fs::exists(Mirror() / "门窗" / "门窗-1.dwg"));
}

// "删除图块" deletes the selected block on the service, then its drawing; with the service
// refusing, a notice shows and the drawing stays.
class BlockDeleteTest : public FavoritesActionsTest, public testing::WithParamInterface<bool> {};

TEST_P(BlockDeleteTest, TheSelectedBlockIsDeletedOnlyWhenTheServiceAgrees) {
    const bool refused = GetParam();
    AddFolder("门窗", 1);
    if (refused)
        m_service.AddFault({"/gallery/dwg_collect", "", "", service::FaultKind::Status500, 0, -1});
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"delete", nullptr, [](ScriptedMainWindow& w) {
                         w.Post(platform::kMsgCommand,
                                platform::MakeCommandParam(ui::ids::kDeleteBlock, 0));
                     }});
    if (refused) {
        steps.push_back(
            {"notice", [](ScriptedMainWindow&) { return Running<CPopTipDlg>(); },
             [](ScriptedMainWindow&) { Press(*Running<CPopTipDlg>(), CPopTipDlg::kFirstButton); }});
        steps.push_back(
            {"answered", [](ScriptedMainWindow&) { return !Running<CPopTipDlg>(); }, nullptr});
    } else {
        steps.push_back({"folder empty",
                         [](ScriptedMainWindow& w) { return w.Gallery().ItemCount() == 0; },
                         nullptr});
    }
    Run(std::move(steps));
    EXPECT_EQ(IsFile(Mirror() / "门窗" / "门窗-0.dwg"), refused);
    EXPECT_EQ(ServiceBlocks("门窗").size(), refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Service, BlockDeleteTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Refused" : "Accepted"; });

// The folder menu's "删除" asks first; once the service deleted the folder, its mirror folder
// goes with the next load of the list.
TEST_F(FavoritesActionsTest, AFolderDeletedLeavesTheServiceAndTheMirror) {
    AddFolder("门窗", 1);
    AddFolder("卫浴", 0);
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"folder menu", nullptr,
                     [](ScriptedMainWindow& w) {
                         w.Favorites().Edits().SetMenuChooser(
                             [](platform::PopupMenu&) { return 2001u; }); // "删除"
                         w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesFolderMenu,
                                ui::ids::kFirstSubCategory);
                     }});
    steps.push_back({"question", [](ScriptedMainWindow&) { return Running<CPopTipDlg>(); },
                     [](ScriptedMainWindow&) {
                         Press(*Running<CPopTipDlg>(), CPopTipDlg::kFirstButton); // "删除"
                     }});
    steps.push_back({"one folder left",
                     [](ScriptedMainWindow& w) {
                         const catalogue::LibraryNode* shown = w.Gallery().ShownGallery();
                         return !Running<CPopTipDlg>() && shown && shown->folders.size() == 1;
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(ServiceFolders(), (std::vector<std::string>{"卫浴"}));
    EXPECT_FALSE(fs::exists(Mirror() / "门窗"));
}

// "添加图块" uploads the drawings chosen into the open folder and copies them into the mirror.
TEST_F(FavoritesActionsTest, DrawingsFromTheDiskAreAddedToTheOpenFolder) {
    AddFolder("门窗", 1);
    const fs::path chosen = Data().parent_path() / "picked" / "Gate.DWG";
    WriteText(chosen, service::SampleDrawing(7));
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"add", nullptr,
                     [chosen](ScriptedMainWindow& w) {
                         w.Favorites().Collector().SetFileChooser(
                             [chosen] { return std::vector<fs::path>{chosen}; });
                         w.Post(platform::kMsgCommand,
                                platform::MakeCommandParam(ui::ids::kAddBlock, 0));
                     }});
    steps.push_back({"listed with it",
                     [](ScriptedMainWindow& w) { return w.Gallery().ItemCount() == 2; }, nullptr});
    Run(std::move(steps));
    EXPECT_EQ(ServiceBlocks("门窗"), (std::vector<std::string>{"门窗-0.dwg", "Gate.DWG"}));
    EXPECT_TRUE(IsFile(Mirror() / "门窗" / "Gate.DWG"));
    fs::remove_all(chosen.parent_path());
}

// A gallery of the data folder with one block, shown as row 2 once the user is signed in.
std::vector<Step> ShowGalleryBlock() {
    return {{"view ready", [](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); },
             [](ScriptedMainWindow& w) {
                 SignIn(w);
                 w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, 2);
             }},
            {"gallery shown",
             [](ScriptedMainWindow& w) {
                 return w.View().SelectedRow() == 2 && !w.View().SwitchPending() &&
                        w.Gallery().ItemCount() == 1;
             },
             nullptr}};
}

// "收藏图块" on a gallery block collects it into the folder picked; "查看收藏" in the notice then
// opens that folder of the favorites row, where the block is listed.
TEST_F(FavoritesActionsTest, AGalleryBlockIsCollectedIntoTheFolderPicked) {
    AddFolder("门窗", 0);
    AddFolder("卫浴", 0);
    WriteText(Data() / "Show.xml", "<root><item>家具</item></root>");
    WriteText(Data() / "家具/椅子/Sofa.DWG", service::SampleDrawing(3));
    std::vector<unsigned> offered;
    std::vector<Step> steps = ShowGalleryBlock();
    steps.push_back({"block menu", nullptr,
                     [&offered](ScriptedMainWindow& w) {
                         w.Favorites().Edits().SetMenuChooser([&offered](platform::PopupMenu& m) {
                             offered.push_back(unsigned(m.ItemCount()));
                             return 1000u; // "收藏图块"
                         });
                         w.Post(ui::kMsgFavoritesEvent, ui::kFavoritesBlockMenu, 0);
                     }});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CCollectiondlg>(); },
                     [](ScriptedMainWindow&) {
                         CCollectiondlg& dialog = *Running<CCollectiondlg>();
                         static_cast<ShareSelComboBox*>(dialog.ChildById(1002))->PickItem(1);
                         Press(dialog, kCollectOk);
                     }});
    steps.push_back({"notice", [](ScriptedMainWindow&) { return Running<CPopTipDlg>(); },
                     [](ScriptedMainWindow&) {
                         Press(*Running<CPopTipDlg>(), CPopTipDlg::kFirstButton); // "查看收藏"
                     }});
    steps.push_back({"folder open",
                     [](ScriptedMainWindow& w) {
                         const auto open = w.Favorites().Row().OpenFolderPath();
                         return FavoritesRowShown(w) && open && *open == Mirror() / "卫浴" &&
                                w.Gallery().ItemCount() == 1;
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(offered, std::vector<unsigned>{1}); // the one entry of a gallery block
    EXPECT_EQ(ServiceBlocks("卫浴"), std::vector<std::string>{"sofa.dwg"});
    EXPECT_EQ(ServiceBlocks("门窗"), std::vector<std::string>{});
}

// "分享收藏" opens the share dialog with the galleries of the data folder as its kinds.
TEST_F(FavoritesActionsTest, TheShareDialogOffersTheGalleries) {
    AddFolder("门窗", 1);
    WriteText(Data() / "Show.xml", "<root><item>家具</item></root>");
    WriteText(Data() / "家具/椅子/Sofa.dwg", service::SampleDrawing(3));
    std::vector<std::u16string> kinds;
    std::vector<Step> steps = ShowFolderDownloaded("门窗", 1);
    steps.push_back({"share", nullptr,
                     [](ScriptedMainWindow& w) {
                         w.Post(platform::kMsgCommand,
                                platform::MakeCommandParam(ui::ids::kShareFavorites, 0));
                     }});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CShareDWGblockDlg>(); },
                     [&kinds](ScriptedMainWindow&) {
                         CShareDWGblockDlg& dialog = *Running<CShareDWGblockDlg>();
                         const auto* list = static_cast<ShareSelComboBox*>(
                             dialog.ChildById(CShareDWGblockDlg::kKindList));
                         for (int i = 0; i < list->GetCount(); ++i)
                             kinds.push_back(list->GetLBText(i));
                         Press(dialog, CShareDWGblockDlg::kCancelButton);
                     }});
    steps.push_back(
        {"closed", [](ScriptedMainWindow&) { return !Running<CShareDWGblockDlg>(); }, nullptr});
    Run(std::move(steps));
    EXPECT_EQ(kinds, std::vector<std::u16string>{Text("家具")});
}

// A drawing still on its way when its block is deleted does not stay in the mirror once it
// arrives: its folder no longer lists it.
TEST_F(FavoritesActionsTest, ADrawingThatArrivesForADeletedBlockIsRemoved) {
    AddFolder("门窗", 1);
    // The drawing is read while its block exists and arrives after the deletion.
    m_service.AddFault({"/favdwg/", "", "", service::FaultKind::Stall, 1500, -1});
    std::vector<Step> steps = ShowFavorites();
    steps.push_back({"download running",
                     [](ScriptedMainWindow& w) {
                         return FavoritesRowShown(w) && w.Gallery().ItemCount() == 1 &&
                                w.Favorites().Row().DownloadsRunning() == 1;
                     },
                     [](ScriptedMainWindow& w) {
                         w.Post(platform::kMsgCommand,
                                platform::MakeCommandParam(ui::ids::kDeleteBlock, 0));
                     }});
    steps.push_back({"deleted and arrived",
                     [](ScriptedMainWindow& w) {
                         return w.Gallery().ItemCount() == 0 &&
                                w.Favorites().Row().DownloadsRunning() == 0;
                     },
                     nullptr});
    Run(std::move(steps));
    EXPECT_EQ(ServiceBlocks("门窗"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(Mirror() / "门窗" / "门窗-0.dwg"));
}

// The eighteenth folder can be made, and then "新建文件夹" is off; asked for all the same, it
// only tells that the limit is reached.
TEST_F(FavoritesActionsTest, TheEighteenthFolderIsTheLast) {
    for (int i = 1; i <= 17; ++i)
        AddFolder("f" + std::to_string(i), i == 1 ? 1 : 0);
    bool enabledAfter = true;
    std::vector<Step> steps = ShowFolderDownloaded("f1", 1);
    const auto askForFolder = [](ScriptedMainWindow& w) {
        w.Post(platform::kMsgCommand, platform::MakeCommandParam(ui::ids::kNewFolder, 0));
    };
    steps.push_back({"new folder asked", nullptr, askForFolder});
    steps.push_back({"dialog", [](ScriptedMainWindow&) { return Running<CNewFolderDlg>(); },
                     [](ScriptedMainWindow&) {
                         CNewFolderDlg& dialog = *Running<CNewFolderDlg>();
                         TypeName(dialog, u"f18");
                         Press(dialog, kNameOk);
                     }});
    steps.push_back({"eighteenth open",
                     [](ScriptedMainWindow& w) {
                         const auto open = w.Favorites().Row().OpenFolderPath();
                         return !Running<CNewFolderDlg>() && open && *open == Mirror() / "f18";
                     },
                     [&](ScriptedMainWindow& w) {
                         enabledAfter = w.ChildById(ui::ids::kNewFolder)->IsEnabled();
                         askForFolder(w);
                     }});
    steps.push_back(
        {"limit told", [](ScriptedMainWindow&) { return Running<CPopTipDlg>(); },
         [](ScriptedMainWindow&) { Press(*Running<CPopTipDlg>(), CPopTipDlg::kFirstButton); }});
    steps.push_back(
        {"answered", [](ScriptedMainWindow&) { return !Running<CPopTipDlg>(); }, nullptr});
    Run(std::move(steps));
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(ServiceFolders().size(), 18u);
}

// "收藏" on a search row of a block in an installed gallery collects the installed drawing;
// "关闭" in the notice keeps the search shown.
TEST_F(FavoritesActionsTest, ASearchRowIsCollected) {
    AddFolder("门窗", 0);
    WriteText(Data() / "Show.xml", "<root><item>家具</item></root>");
    WriteText(Data() / "家具/百叶窗/Block_101.dwg", service::SampleDrawing(101));
    std::vector<Step> steps = {
        {"catalogue ready", [](ScriptedMainWindow& w) { return w.IsLoaded() && w.HasCatalogue(); },
         [](ScriptedMainWindow& w) {
             SignIn(w);
             w.Post(platform::kMsgLButtonDown, 0, platform::PackPoint({50, 50})); // "全库搜索"
         }},
        {"in the tab", [](ScriptedMainWindow& w) { return w.View().IsSearchTab(); },
         [](ScriptedMainWindow& w) {
             auto& box = dynamic_cast<platform::EditBox&>(*w.ChildById(ui::ids::kSearchBox));
             box.SetText(u"Block_101");
             platform::SendMessage(
                 w.Handle(), platform::kMsgCommand,
                 platform::MakeCommandParam(ui::ids::kSearchBox, platform::EditBox::kNotifyEnter),
                 0);
         }},
        {"one row",
         [](ScriptedMainWindow& w) {
             const auto& list =
                 dynamic_cast<const platform::ListView&>(*w.ChildById(ui::ids::kResultList));
             return list.IsVisible() && list.ItemCount() == 1;
         },
         [](ScriptedMainWindow& w) { w.Post(ui::kMsgViewEvent, ui::kViewResultCollect, 0); }},
        {"dialog", [](ScriptedMainWindow&) { return Running<CCollectiondlg>(); },
         [](ScriptedMainWindow&) { Press(*Running<CCollectiondlg>(), kCollectOk); }},
        {"notice", [](ScriptedMainWindow&) { return Running<CPopTipDlg>(); },
         [](ScriptedMainWindow&) {
             Press(*Running<CPopTipDlg>(), CPopTipDlg::kSecondButton); // "关闭"
         }},
        {"still searching",
         [](ScriptedMainWindow& w) { return !Running<CPopTipDlg>() && w.View().IsSearchTab(); },
         nullptr}};
    Run(std::move(steps));
    EXPECT_EQ(ServiceBlocks("门窗"), std::vector<std::string>{"block_101.dwg"});
}

} // namespace
