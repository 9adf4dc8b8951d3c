#include "ui/favorites/CNewFolderDlg.h"

#include "favorites/MirrorNames.h"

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
        AddToIndex(reply->folders);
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

void CNewFolderDlg::AddToIndex(const std::vector<favorites::FolderEntry>& folders) {
    for (const favorites::FolderEntry& folder : folders)
        if (favorites::AcceptServiceName(folder.name, "a folder"))
            m_index.Add(
                {folder.id, folder.name, m_index.Root() / favorites::PathComponent(folder.name)});
}
