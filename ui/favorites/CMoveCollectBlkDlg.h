#pragma once

#include <filesystem>
#include <string>

#include "favorites/FavoritesReplies.h"
#include "favorites/FolderIndex.h"
#include "ui/favorites/CollectDlgBase.h"
#include "ui/favorites/MoveSource.h"

// Moves one collected block from its favorites folder to another: the list offers every other
// folder, and "移动" asks the service to move the block, asking before a same-named block in the
// target is replaced. Failures end the dialog without a notice. DoModal answers 1 when the block
// moved, 2 when nothing changed.
class CMoveCollectBlkDlg : public CollectDlgBase {
public:
    // index: the favorites folders (ids come from it); blockFile: the block's local drawing in its
    // source folder.
    CMoveCollectBlkDlg(FavoritesAccess access, const favorites::FolderIndex& index,
                       std::u16string blockName, std::filesystem::path blockFile);
    // The target folder's name; the block moved there when the dialog ended with 1. The window then
    // deletes the target's replaced drawing.
    const std::u16string& ChosenFolder() const { return m_chosenFolder; }
    // The target folder's local path (from the index); set when the dialog ends with 1.
    const std::filesystem::path& ChosenFolderPath() const { return m_chosenFolderPath; }

protected:
    bool OnInitDialog() override;
    void OnAccept() override;

private:
    // Asks the service to move the block into target; true when it moved.
    bool Move(const FolderChoice& target, favorites::ForceFlag force);

    MoveSource m_source;
    std::u16string m_chosenFolder;
    std::filesystem::path m_chosenFolderPath;
};
