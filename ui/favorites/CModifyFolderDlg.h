#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "favorites/FolderIndex.h"
#include "ui/favorites/FolderNameDlg.h"

// Renames a favorites folder (Kind::Folder, label "文件夹名：") or a collected block (Kind::Block,
// label "图块名") on the service ("重命名"). folderPath is the folder that holds the item; for a
// block, oldName is its file name with its extension, and the field shows it without its last
// four characters. The ids come from the index; an item it does not know shows error 3 without a
// request. An unchanged name ends the dialog with 2 without a request. On result 1 NewName() is
// the folder's new name, or the block's new file name ending in ".dwg", and for a block
// ReplyBlocks() holds the "dwg" entries of the service's reply as it sent them (their names are
// not checked). The dialog changes neither the index nor the disk.
class CModifyFolderDlg : public FolderNameDlg {
public:
    enum class Kind { Folder, Block };

    CModifyFolderDlg(FavoritesAccess access, const favorites::FolderIndex& index, Kind kind,
                     std::filesystem::path folderPath, std::u16string oldName);

    const std::u16string& NewName() const { return m_newName; }
    const std::vector<favorites::BlockEntry>& ReplyBlocks() const { return m_replyBlocks; }

protected:
    void Submit(const std::u16string& name) override;
    bool IsUnchanged(const std::u16string& name) const override { return name == m_shown; }

private:
    void RenameFolder(const std::u16string& name);
    void RenameBlock(const std::u16string& name);
    // The service's id of the block's folder and of the block; empty when the index has none.
    std::pair<std::u16string, std::u16string> BlockIds() const;

    const favorites::FolderIndex& m_index;
    Kind m_kind;
    std::filesystem::path m_folderPath;
    std::u16string m_oldName;
    std::u16string m_shown;
    std::u16string m_newName;
    std::vector<favorites::BlockEntry> m_replyBlocks;
};
