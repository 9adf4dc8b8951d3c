#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/PopupMenu.h"
#include "ui/favorites/FavoritesAccess.h"
#include "ui/main/PaneContext.h"

class FavoritesRow;
class FavoritesSurroundings;
class GalleryPane;
namespace catalogue {
struct LibraryNode;
}

// What the user changes in the favorites row: folders made, renamed and deleted, blocks renamed,
// moved and deleted, through the folder and block menus, the double clicks and "新建文件夹" and
// "删除图块". Each change goes to the service first (its dialog or a call while the window waits);
// the mirror and the view change only once the service accepted it.
class FavoritesEdits {
public:
    // Shows a context menu and answers the command picked (0 for none); tests choose for the user.
    using MenuChooser = std::function<unsigned(platform::PopupMenu& menu)>;

    // Every reference must outlive this; enableNewFolder turns "新建文件夹" on or off, collect
    // collects the gallery block of an item.
    void Attach(const ui::PaneContext& context, FavoritesRow& row, GalleryPane& gallery,
                FavoritesSurroundings& around, std::function<void(bool)> enableNewFolder,
                std::function<void(int)> collect);
    void SetMenuChooser(MenuChooser chooser) { m_choose = std::move(chooser); }

    // 2525 wparam 9: "重命名" and "删除" of the folder button id.
    void FolderMenu(unsigned buttonId);
    // 2525 wparam 8: in the favorites row "重命名", "删除" and "移动" of item index; in a gallery
    // row outside the search "收藏图块" (never on the advertisement tile).
    void BlockMenu(int index);
    // 2524 wparam 2: the folder of button id gets a new name.
    void RenameFolder(unsigned buttonId);
    // 2524 wparam 4: block index gets a new name.
    void RenameBlock(int index);
    // 2525 wparam 10: the folder of button id goes, with all its blocks, after the user agreed.
    void DeleteFolder(unsigned buttonId);
    // 2102: the selected block goes.
    void DeleteSelectedBlock();
    // 2525 wparam 11: block index moves to another folder.
    void MoveBlock(int index);
    // 2101: a new folder, named by the user.
    void NewFolder();
    // "新建文件夹" is on while there is room for another folder.
    void UpdateNewFolderButton();

private:
    std::optional<FavoritesAccess> Access() const;
    const catalogue::LibraryNode* FolderOfButton(unsigned buttonId);
    // The favorites block behind item index with its drawing on disk, in the favorites row; a
    // notice when the drawing is not downloaded yet, nullptr without a block.
    const catalogue::LibraryNode* DownloadedBlock(int index);
    unsigned Choose(platform::PopupMenu& menu);
    void FavoriteBlockMenu(int index);
    void GalleryBlockMenu(int index);

    const ui::PaneContext* m_context = nullptr;
    FavoritesRow* m_row = nullptr;
    GalleryPane* m_gallery = nullptr;
    FavoritesSurroundings* m_around = nullptr;
    std::function<void(bool)> m_enableNewFolder;
    std::function<void(int)> m_collect;
    MenuChooser m_choose;
};
