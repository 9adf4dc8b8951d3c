#include "ui/favorites/CNewFolderDlg.h"

#include "favorites/MirrorEdits.h"

CNewFolderDlg::CNewFolderDlg(FavoritesAccess access, favorites::FolderIndex& index,
                             std::u16string defaultName)
    : FolderNameDlg(std::move(access),
                    {.title = u"新建文件夹",
                     .label = u"文件夹名：",
                     .okText = u"新建",
                     .refusedText = u"新建文件夹失败，请重试"},
                    std::move(defaultName)),
      m_index(index) {}

void CNewFolderDlg::Submit(const std::u16string& name) {
    const std::optional<favorites::AddFolderReply> reply = Ask<favorites::AddFolderReply>(
        [name](favorites::FavoritesService& service) { return service.AddFolder(name); });
    if (!reply)
        return;
    switch (reply->outcome) {
    case favorites::AddFolderOutcome::Added:
        favorites::AddListedFolders(m_index, reply->folders);
        m_newName = name;
        EndDialog(platform::kIdOk);
        break;
    case favorites::AddFolderOutcome::NameTaken:
        SetError(NameError::Taken);
        break;
    case favorites::AddFolderOutcome::Refused:
        SetError(NameError::Refused);
        break;
    case favorites::AddFolderOutcome::Other:
        break;
    }
}
