#include "ui/favorites/CModifyFolderDlg.h"

#include "favorites/NameRules.h"

namespace {

// What the name field shows: a block's name without its extension (its last four characters).
std::u16string ShownName(CModifyFolderDlg::Kind kind, const std::u16string& oldName) {
    if (kind == CModifyFolderDlg::Kind::Block && oldName.size() >= 4)
        return oldName.substr(0, oldName.size() - 4);
    return oldName;
}

} // namespace

CModifyFolderDlg::CModifyFolderDlg(FavoritesAccess access, const favorites::FolderIndex& index,
                                   Kind kind, std::filesystem::path folderPath,
                                   std::u16string oldName)
    : FolderNameDlg(std::move(access),
                    {.title = u"重命名",
                     .label = kind == Kind::Folder ? u"文件夹名：" : u"图块名",
                     .okText = u"重命名",
                     .refusedText = u"更改名称失败，请重试"},
                    ShownName(kind, oldName)),
      m_index(index), m_kind(kind), m_folderPath(std::move(folderPath)),
      m_oldName(std::move(oldName)), m_shown(ShownName(kind, m_oldName)) {}

void CModifyFolderDlg::Submit(const std::u16string& name) {
    if (m_kind == Kind::Folder)
        RenameFolder(name);
    else
        RenameBlock(name);
}

void CModifyFolderDlg::RenameFolder(const std::u16string& name) {
    const favorites::IndexedFolder* folder = m_index.FindByName(m_oldName);
    if (!folder || folder->key.id.empty()) {
        SetError(NameError::Refused);
        return;
    }
    const std::optional<favorites::RenameFolderOutcome> outcome =
        Ask<favorites::RenameFolderOutcome>(
            [id = folder->key.id, name](favorites::FavoritesService& service) {
                return service.RenameFolder(id, name);
            });
    if (!outcome)
        return;
    if (*outcome == favorites::RenameFolderOutcome::NameTaken) {
        SetError(NameError::Taken);
    } else if (*outcome == favorites::RenameFolderOutcome::Refused) {
        SetError(NameError::Refused);
    } else {
        m_newName = name;
        EndDialog(platform::kIdOk);
    }
}

void CModifyFolderDlg::RenameBlock(const std::u16string& name) {
    const auto [folderId, blockId] = BlockIds();
    if (folderId.empty() || blockId.empty()) {
        SetError(NameError::Refused);
        return;
    }
    const std::u16string fileName = favorites::RenamedBlockFileName(name);
    const std::optional<favorites::RenameBlockReply> reply = Ask<favorites::RenameBlockReply>(
        [folderId, blockId, fileName](favorites::FavoritesService& service) {
            return service.RenameBlock(folderId, blockId, fileName);
        });
    if (!reply)
        return;
    switch (reply->outcome) {
    case favorites::RenameBlockOutcome::Renamed:
        m_newName = fileName;
        m_replyBlocks = reply->blocks;
        EndDialog(platform::kIdOk);
        break;
    case favorites::RenameBlockOutcome::NoRoot:
        EndDialog(platform::kIdCancel);
        break;
    case favorites::RenameBlockOutcome::UnknownBlock:
        SetError(NameError::Taken);
        break;
    case favorites::RenameBlockOutcome::Other:
        break;
    }
}

std::pair<std::u16string, std::u16string> CModifyFolderDlg::BlockIds() const {
    const favorites::IndexedFolder* folder = m_index.FindByPath(m_folderPath);
    if (!folder)
        return {};
    const favorites::BlockEntry* block = folder->FindBlock(m_oldName);
    return {folder->key.id, block ? block->id : u""};
}
