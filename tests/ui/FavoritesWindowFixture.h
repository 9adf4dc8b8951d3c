#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/TextConvert.h"
#include "favorites/MirrorNames.h"
#include "host/HostSession.h"
#include "tests/ui/ScriptedMainWindow.h"
#include "tests/ui/ServiceWindowTest.h"
#include "tools/service/SampleLibrary.h"
#include "ui/controls/ViewMessages.h"

// What the favorites window tests share: the signed-up user, the mirror, signing in, and the
// main window against the reference service in this process.
namespace favoritestest {

using Step = ScriptedMainWindow::Step;

inline constexpr int kUser = 1024;
inline constexpr char kToken[] = "token-1024";
// Loads and downloads may wait for a busy machine.
inline constexpr unsigned kLimitMs = 30000;

inline std::filesystem::path Mirror() {
    return favorites::FavoritesRoot(base::DataFolder(), kUser);
}

// The host signs the user in (WM_COPYDATA 416 "<id>&^&<token>").
inline void SignIn(ScriptedMainWindow& w) {
    w.Host()->OnCopyData(416, base::Utf8ToUtf16(std::to_string(kUser) + "&^&" + kToken), 0);
}

// Which of the tool, empty-folder, question and retry buttons show.
inline std::vector<unsigned> StatusButtonsShown(ScriptedMainWindow& w) {
    std::vector<unsigned> shown;
    for (unsigned id : {2100u, 2101u, 2102u, 2103u, 2150u, 2155u, 2156u, 2157u})
        if (w.ChildById(id)->IsVisible())
            shown.push_back(id);
    return shown;
}

inline bool FavoritesRowShown(ScriptedMainWindow& w) {
    return w.View().SelectedRow() == 1 && !w.View().SwitchPending();
}

// The main window against the reference service in this process, with a signed-up user.
class FavoritesWindowTest : public ServiceWindowTest {
protected:
    void SetUp() override {
        ServiceWindowTest::SetUp();
        WriteText(Data() / "Show.xml", "<root></root>");
        m_service.Favorites().AddUser(std::to_string(kUser), kToken);
    }
    // A folder of the user's with drawings of the sample library; its id.
    std::string AddFolder(const std::string& name, int drawings) {
        std::string id;
        EXPECT_EQ(m_service.Favorites().AddFolder(kToken, name, &id), service::FolderChange::Done);
        for (int i = 0; i < drawings; ++i) {
            std::string block;
            EXPECT_EQ(m_service.Favorites().Collect(
                          kToken, id,
                          {name + "-" + std::to_string(i) + ".dwg", service::SampleDrawing(i)},
                          service::ReplaceBlock::No, &block),
                      service::CollectResult::Collected);
        }
        return id;
    }
    // Steps that sign the user in once the view is ready and show the favorites row.
    static std::vector<Step> ShowFavorites() {
        return {{"view ready", [](ScriptedMainWindow& w) { return w.IsLoaded(); },
                 [](ScriptedMainWindow& w) {
                     SignIn(w);
                     w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, 1);
                 }}};
    }
};

} // namespace favoritestest
