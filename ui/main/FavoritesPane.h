#pragma once

#include <array>
#include <functional>

#include "platform/Messages.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/FavoritesCollect.h"
#include "ui/main/FavoritesEdits.h"
#include "ui/main/FavoritesRow.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainPainter.h"
#include "ui/main/OldCollectionMove.h"
#include "ui/main/PaneContext.h"

// The favorites row's controls and status: the tool buttons ("添加图块", "新建文件夹", "删除图块",
// "分享收藏"), the add button of an empty folder, the buttons of the synchronisation question and
// "重试", all hidden until the favorites view shows them, and the favorites events (message 2525).
// The favorites service and its mirror plug in here.
class FavoritesPane {
public:
    // What the favorites status shows; -1 (ready) at start.
    enum Status {
        kDiffersFromCloud = 0, // "替换" and "不替换"
        kLoading = 1,
        kSynchronising = 2,
        kLoadFailed = 3, // "重试"
        kSyncFailed = 4, // "重试"
        kReady = -1,     // the empty folder's "添加图块" while the folder is empty
        kHidden = -2,    // nothing
    };

    // Every reference must outlive the pane; around tells whether row 1 is the one shown.
    void Create(const ui::PaneContext& context, const ui::MainLayout& layout, GalleryPane& gallery,
                FavoritesSurroundings& around);
    // The category switch to the favorites row, opening folderName (the first when none is
    // called so).
    void ShowRow(const std::u16string& folderName) {
        m_row.Show(folderName);
        m_edits.UpdateNewFolderButton();
    }
    // A folder button (2080 to 2099) while the favorites row is shown.
    void OnFolderButton(unsigned id) { m_row.OnFolderButton(id); }
    // Request 411 of the host: the favorites are loaded again without a status, and the row, when
    // shown, lists them.
    void OpenFromHost();
    FavoritesRow& Row() { return m_row; }
    // The tool buttons show with the favorites row while the status is ready; the sub-category
    // buttons then move down.
    void ShowTools(bool shown);
    bool ToolsShown() const { return m_tools[0].IsVisible(); }
    // "删除图块" is enabled while a favorite block is selected.
    void EnableDelete(bool enable) { m_tools[2].Enable(enable); }
    // Every category switch: the status is ready again and its widgets follow (2525 wparam 4), so
    // a row never shows the status of an earlier one.
    void ResetStatus();
    // What the window paints of the favorites: its status.
    void FillPaintState(ui::MainPaintState& state) const { state.favoritesStatus = m_status; }
    int StatusValue() const { return m_status; }

    // Commands 2100 to 2110, 2150 and 2155 to 2157: the tools ("添加图块", "新建文件夹",
    // "删除图块", "分享收藏"), "替换" moves the old collection to the service, "不替换" keeps it
    // on disk, "重试" loads the favorites again. Others are reported on the diagnostic output.
    void OnCommand(unsigned id);
    // Message 2525: wparam 5 sets the status, 4 shows its widgets, 0 reports a drawing to
    // download, 8 and 9 open the block and folder menus, 10 deletes a folder, 11 moves a block.
    void OnFavoritesEvent(platform::WParam wparam, platform::LParam lparam);
    // 2524 wparam 2 and 4: a folder (lparam its button) or a block (lparam its item) is renamed.
    void OnRenameFolder(platform::LParam button) { m_edits.RenameFolder(unsigned(button)); }
    void OnRenameBlock(platform::LParam item) { m_edits.RenameBlock(int(item)); }
    // "收藏" of a search result: the drawing at path, shown as name, is collected.
    bool CollectSearchResult(const std::filesystem::path& path, const std::u16string& name) {
        return m_collect.Collect(path, name);
    }
    FavoritesEdits& Edits() { return m_edits; }
    FavoritesCollect& Collector() { return m_collect; }

private:
    void SetStatus(int status);
    void ShowStatusWidgets();

    const ui::PaneContext* m_context = nullptr;
    FavoritesSurroundings* m_around = nullptr;
    FavoritesRow m_row;
    OldCollectionMove m_move;
    FavoritesEdits m_edits;
    FavoritesCollect m_collect;
    platform::Rect m_statusArea;
    int m_status = kReady;
    std::array<CSkinButton, 4> m_tools;
    CSkinButton m_addInEmptyFolder;
    CSkinButton m_replace;
    CSkinButton m_keep;
    CSkinButton m_retry;
};
