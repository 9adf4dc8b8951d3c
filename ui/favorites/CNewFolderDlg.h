#pragma once

#include <string>

#include "favorites/FolderIndex.h"
#include "ui/favorites/FolderNameDlg.h"

// Creates a favorites folder on the service ("新建文件夹"). The field starts with defaultName.
// DoModal answers 1 once the service listed its folders after the change; the index then holds
// each of them as {id, name, index.Root()/name} with an empty block list (a folder whose name
// cannot be a path is left out; an id already there keeps its key and loses its list, as
// FolderIndex::Add does). A name the service has already gives error 1, a refusal error 3, a
// failed request or an unreadable reply nothing: the dialog stays open.
class CNewFolderDlg : public FolderNameDlg {
public:
    CNewFolderDlg(FavoritesAccess access, favorites::FolderIndex& index,
                  std::u16string defaultName);

    // The trimmed, valid name the folder was created under; set on result 1.
    const std::u16string& NewName() const { return m_newName; }

protected:
    void Submit(const std::u16string& name) override;

private:
    favorites::FolderIndex& m_index;
    std::u16string m_newName;
};
