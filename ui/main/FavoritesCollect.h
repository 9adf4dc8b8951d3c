#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/favorites/FavoritesAccess.h"
#include "ui/main/PaneContext.h"

class FavoritesRow;
class FavoritesSurroundings;
class GalleryPane;

// What brings blocks into the favorites and sends them out: collecting a gallery block or a
// search result into a folder of the user's choice, adding drawings from the disk to the folder
// shown ("添加图块"), and offering the favorites to the service ("分享收藏"). Each first makes sure
// a user is signed in.
class FavoritesCollect {
public:
    // The file-open dialog's answer: the chosen drawings, none when cancelled; tests choose.
    using FileChooser = std::function<std::optional<std::vector<std::filesystem::path>>()>;
    // The old collection's check before collecting: 0 stops.
    using OldCollectionCheck = std::function<int()>;

    // Every reference must outlive this.
    void Attach(const ui::PaneContext& context, FavoritesRow& row, GalleryPane& gallery,
                FavoritesSurroundings& around, OldCollectionCheck check);
    void SetFileChooser(FileChooser chooser) { m_chooseFiles = std::move(chooser); }

    // The block menu's "收藏图块" on item index of a gallery row.
    void CollectGalleryBlock(int index);
    // Collects the drawing at path (shown as name) into a folder the user picks; true when it
    // was collected. The success notice may take the user to that folder.
    bool Collect(const std::filesystem::path& path, const std::u16string& name);
    // 2100 and 2150: drawings from the disk go into the folder shown.
    void AddLocalDrawings();
    // 2103: the share dialog.
    void Share();

private:
    // The user's access once a user is signed in (asking the host when nobody is); minUser is
    // the smallest user id that counts.
    std::optional<FavoritesAccess> SignedIn(int minUser);
    // Uploads drawing into folder id and copies it into the mirror at target when collected;
    // true then. "3" shows its notice.
    bool AddOne(const FavoritesAccess& access, const std::u16string& folderId,
                const std::filesystem::path& drawing, const std::filesystem::path& target);

    const ui::PaneContext* m_context = nullptr;
    FavoritesRow* m_row = nullptr;
    GalleryPane* m_gallery = nullptr;
    FavoritesSurroundings* m_around = nullptr;
    OldCollectionCheck m_check;
    FileChooser m_chooseFiles;
};
