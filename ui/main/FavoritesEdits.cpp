#include "ui/main/FavoritesEdits.h"

#include <filesystem>
#include <system_error>

#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "favorites/MirrorEdits.h"
#include "favorites/MirrorNames.h"
#include "favorites/NameRules.h"
#include "host/HostSession.h"
#include "platform/Window.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/ViewMessages.h"
#include "ui/favorites/CModifyFolderDlg.h"
#include "ui/favorites/CMoveCollectBlkDlg.h"
#include "ui/favorites/CNewFolderDlg.h"
#include "ui/main/FavoritesRow.h"
#include "ui/main/GalleryPane.h"
#include "ui/main/MainIds.h"

namespace fs = std::filesystem;

namespace {

// The commands of the favorites menus.
enum : unsigned { kMenuCollect = 1000, kMenuRename = 2000, kMenuDelete = 2001, kMenuMove = 2002 };

std::u16string NameOf(const fs::path& path) {
    return base::Utf8ToUtf16(path.filename().string());
}

} // namespace

void FavoritesEdits::Attach(const ui::PaneContext& context, FavoritesRow& row, GalleryPane& gallery,
                            FavoritesSurroundings& around,
                            std::function<void(bool)> enableNewFolder,
                            std::function<void(int)> collect) {
    m_context = &context;
    m_row = &row;
    m_gallery = &gallery;
    m_around = &around;
    m_enableNewFolder = std::move(enableNewFolder);
    m_collect = std::move(collect);
}

unsigned FavoritesEdits::Choose(platform::PopupMenu& menu) {
    if (m_choose)
        return m_choose(menu);
    return menu.Track(&m_context->window, platform::CursorScreenPos());
}

std::optional<FavoritesAccess> FavoritesEdits::Access() const {
    const host::HostSession* session = m_around->Session();
    if (!session || session->UserToken().empty())
        return std::nullopt;
    return FavoritesAccess{m_context->settings, m_context->serviceRoot, session->UserToken()};
}

const catalogue::LibraryNode* FavoritesEdits::FolderOfButton(unsigned buttonId) {
    const catalogue::LibraryNode* favorites = m_around->FavoritesNode();
    const size_t index = buttonId - ui::ids::kFirstSubCategory;
    if (!favorites || buttonId < ui::ids::kFirstSubCategory || index >= favorites->folders.size() ||
        index >= favorites::kFolderButtonCount)
        return nullptr;
    return favorites->folders[index].get();
}

const catalogue::LibraryNode* FavoritesEdits::DownloadedBlock(int index) {
    const catalogue::LibraryNode* block = m_gallery->ShownNode(index);
    if (!block || block->kind != catalogue::kKindFile || !m_around->FavoritesRowShown())
        return nullptr;
    if (base::IsRegularFile(block->path))
        return block;
    CPopTipDlg::Notice(&m_context->window, u"修改名称", u"文件未下载，请稍后");
    return nullptr;
}

void FavoritesEdits::FolderMenu(unsigned buttonId) {
    if (!m_around->FavoritesRowShown() || !FolderOfButton(buttonId))
        return;
    platform::PopupMenu menu;
    menu.AppendItem(kMenuRename, u"重命名");
    menu.AppendSeparator();
    menu.AppendItem(kMenuDelete, u"删除");
    const unsigned picked = Choose(menu);
    const platform::WindowHandle window = m_context->window.Handle();
    if (picked == kMenuRename)
        platform::PostMessage(window, ui::kMsgViewEvent, ui::kViewRenameFolder, buttonId);
    else if (picked == kMenuDelete)
        platform::PostMessage(window, ui::kMsgFavoritesEvent, ui::kFavoritesDeleteFolder, buttonId);
}

void FavoritesEdits::BlockMenu(int index) {
    if (m_around->FavoritesRowShown())
        FavoriteBlockMenu(index);
    else if (m_around->SelectedRow() >= 2 && !m_around->SearchShown())
        GalleryBlockMenu(index);
}

// The advertisement tile has no node, so it gets no menu.
void FavoritesEdits::GalleryBlockMenu(int index) {
    if (!m_gallery->ShownNode(index))
        return;
    platform::PopupMenu menu;
    menu.AppendItem(kMenuCollect, u"收藏图块");
    if (Choose(menu) == kMenuCollect)
        m_collect(index);
}

void FavoritesEdits::FavoriteBlockMenu(int index) {
    platform::PopupMenu menu;
    menu.AppendItem(kMenuRename, u"重命名");
    menu.AppendSeparator();
    menu.AppendItem(kMenuDelete, u"删除");
    menu.AppendItem(kMenuMove, u"移动");
    const unsigned picked = Choose(menu);
    const platform::WindowHandle window = m_context->window.Handle();
    if (picked == kMenuRename)
        platform::PostMessage(window, ui::kMsgViewEvent, ui::kViewRenameBlock, index);
    else if (picked == kMenuDelete)
        DeleteSelectedBlock();
    else if (picked == kMenuMove)
        platform::PostMessage(window, ui::kMsgFavoritesEvent, ui::kFavoritesMoveBlock, index);
}

// The service renames the folder; the mirror's folder moves with it and the row lists the
// folders again, the renamed one open.
void FavoritesEdits::RenameFolder(unsigned buttonId) {
    const catalogue::LibraryNode* folder = FolderOfButton(buttonId);
    const std::optional<FavoritesAccess> access = Access();
    if (!folder || !access || !m_around->FavoritesRowShown() || m_around->SearchShown())
        return;
    favorites::FolderIndex& index = m_row->Index();
    const favorites::IndexedFolder* known = index.FindByPath(folder->path);
    if (!known)
        return;
    const std::u16string id = known->key.id;
    CModifyFolderDlg dialog(*access, index, CModifyFolderDlg::Kind::Folder, index.Root(),
                            folder->name);
    if (dialog.DoModal(&m_context->window) != platform::kIdOk || dialog.NewName() == folder->name)
        return;
    if (favorites::RenameFolderInMirror(m_row->Index(), id, dialog.NewName()))
        m_row->Show(dialog.NewName());
}

// The service renames the block; its drawing keeps its bytes under the new name and the folder
// is listed again.
void FavoritesEdits::RenameBlock(int index) {
    const catalogue::LibraryNode* block = DownloadedBlock(index);
    const std::optional<FavoritesAccess> access = Access();
    if (!block || !access)
        return;
    const fs::path folderPath = block->path.parent_path();
    const std::u16string oldFile = NameOf(block->path);
    const favorites::IndexedFolder* folder = m_row->Index().FindByPath(folderPath);
    if (!folder)
        return;
    const std::u16string folderId = folder->key.id;
    CModifyFolderDlg dialog(*access, m_row->Index(), CModifyFolderDlg::Kind::Block, folderPath,
                            oldFile);
    if (dialog.DoModal(&m_context->window) != platform::kIdOk || dialog.NewName() == oldFile)
        return;
    favorites::RenameBlockInMirror(m_row->Index(), folderId, oldFile, dialog.ReplyBlocks());
    m_row->Reopen();
}

void FavoritesEdits::DeleteFolder(unsigned buttonId) {
    const catalogue::LibraryNode* folder = FolderOfButton(buttonId);
    const std::optional<FavoritesAccess> access = Access();
    if (!folder || !access)
        return;
    if (CPopTipDlg::Ask(&m_context->window, u"删除文件夹", u"确定要删除该收藏夹所有图块么？", u"",
                        u"删除", u"取消") != 1)
        return;
    const favorites::IndexedFolder* known = m_row->Index().FindByPath(folder->path);
    const std::u16string id = known ? known->key.id : std::u16string();
    // No request names a folder without an id: the service could not know which one is meant.
    if (id.empty()) {
        CPopTipDlg::Notice(&m_context->window, u"删除文件夹", u"删除失败，请重试");
        return;
    }
    const auto answer = CallFavorites<std::optional<favorites::Answer>>(
        m_context->serviceWait, *access,
        [id](favorites::FavoritesService& service) { return service.DeleteFolder(id); });
    if (!answer)
        return; // the wait ended otherwise: the window is ending
    if (*answer == favorites::Answer::Success) {
        m_row->Show({}); // the folder list comes again without it, and its copy goes
        return;
    }
    CPopTipDlg::Notice(&m_context->window, u"删除文件夹",
                       *answer ? u"删除失败，请重试" : u"删除失败，请检查网络");
}

void FavoritesEdits::DeleteSelectedBlock() {
    const catalogue::LibraryNode* block =
        m_gallery->ShownNode(m_gallery->Thumbnails().SelectedItem());
    const std::optional<FavoritesAccess> access = Access();
    if (!block || block->kind != catalogue::kKindFile || !access)
        return;
    const favorites::IndexedFolder* folder = m_row->Index().FindByPath(block->path.parent_path());
    const std::u16string fileName = NameOf(block->path);
    if (!folder)
        return;
    const std::u16string folderId = folder->key.id;
    const favorites::BlockEntry* entry = folder->FindBlock(fileName);
    const std::u16string blockId = entry ? entry->id : std::u16string();
    if (folderId.empty() || blockId.empty())
        return;
    const auto answer = CallFavorites<std::optional<favorites::Answer>>(
        m_context->serviceWait, *access, [folderId, blockId](favorites::FavoritesService& service) {
            return service.DeleteBlock(folderId, blockId);
        });
    if (!answer)
        return;
    if (!*answer) {
        CPopTipDlg::Notice(&m_context->window, u"删除图块", u"删除失败", u"请检查网络后重试");
    } else if (**answer != favorites::Answer::Success) {
        CPopTipDlg::Notice(&m_context->window, u"删除图块", u"删除失败，请重试");
    } else {
        favorites::RemoveBlockFromMirror(m_row->Index(), folderId, fileName);
        m_row->Reopen();
    }
}

// The move dialog moves the block on the service; the target's drawing of that name goes (the
// moved block is downloaded there when shown) and the source folder is listed again without it.
void FavoritesEdits::MoveBlock(int index) {
    const catalogue::LibraryNode* block = DownloadedBlock(index);
    const std::optional<FavoritesAccess> access = Access();
    if (!block || !access)
        return;
    CMoveCollectBlkDlg dialog(*access, m_row->Index(), block->name, block->path);
    const std::u16string fileName = NameOf(block->path);
    if (dialog.DoModal(&m_context->window) != platform::kIdOk)
        return;
    favorites::DeleteReplacedDrawing(m_row->Index(), dialog.ChosenFolderPath(), fileName);
    m_row->Reopen();
}

void FavoritesEdits::NewFolder() {
    const catalogue::LibraryNode* favorites = m_around->FavoritesNode();
    const std::optional<FavoritesAccess> access = Access();
    if (!favorites || !access || !m_around->FavoritesRowShown())
        return;
    if (favorites->folders.size() >= favorites::kFolderButtonCount) {
        CPopTipDlg::Notice(&m_context->window, u"Velmora", u"已达到分类上限");
        return;
    }
    std::vector<std::u16string> taken;
    for (const auto& folder : favorites->folders)
        taken.push_back(folder->name);
    CNewFolderDlg dialog(*access, m_row->Index(), favorites::DefaultFolderName(taken));
    if (dialog.DoModal(&m_context->window) != platform::kIdOk)
        return;
    std::error_code error;
    fs::create_directories(m_row->Index().Root() / favorites::PathComponent(dialog.NewName()),
                           error);
    m_row->Show(dialog.NewName());
    UpdateNewFolderButton();
}

void FavoritesEdits::UpdateNewFolderButton() {
    const catalogue::LibraryNode* favorites = m_around->FavoritesNode();
    m_enableNewFolder(!favorites || favorites->folders.size() < favorites::kFolderButtonCount);
}
