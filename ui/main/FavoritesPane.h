#pragma once

#include <array>

#include "platform/Messages.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"
#include "ui/main/PaneContext.h"

// The favorites row's controls: the tool buttons ("添加图块", "新建文件夹", "删除图块",
// "分享收藏"), the add button of an empty folder and the buttons of the favorites synchronisation
// question, all hidden until the favorites view shows them, and the favorites events (message
// 2525). The favorites service and its mirror plug in here.
class FavoritesPane {
public:
    // context must outlive the pane.
    void Create(const ui::PaneContext& context, const ui::MainLayout& layout);
    // The tool buttons show with the favorites row; the sub-category buttons then move down.
    void ShowTools(bool shown);
    bool ToolsShown() const { return m_tools[0].IsVisible(); }
    // "删除图块" is enabled while a favorite block is selected.
    void EnableDelete(bool enable) { m_tools[2].Enable(enable); }

    // Commands 2100 to 2110, 2150 and 2155 to 2157. Not served yet: each is reported on the
    // diagnostic output and changes nothing.
    void OnCommand(unsigned id);
    // Message 2525. Not served yet: reported on the diagnostic output.
    void OnFavoritesEvent(platform::WParam wparam, platform::LParam lparam);

private:
    std::array<CSkinButton, 4> m_tools;
    CSkinButton m_addInEmptyFolder;
    CSkinButton m_replace;
    CSkinButton m_keep;
    CSkinButton m_retry;
};
