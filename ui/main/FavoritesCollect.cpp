#include "ui/main/FavoritesCollect.h"

#include <system_error>

#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "favorites/MirrorEdits.h"
#include "host/HostSession.h"
#include "platform/Shell.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/favorites/CCollectiondlg.h"
#include "ui/favorites/CShareDWGblockDlg.h"
#include "ui/main/FavoritesRow.h"
#include "ui/main/GalleryPane.h"

namespace fs = std::filesystem;

namespace {

constexpr char16_t kDrawingFilter[] = u"图纸(*.DWG;*.dwg)|*.DWG;*.dwg|";

} // namespace

void FavoritesCollect::Attach(const ui::PaneContext& context, FavoritesRow& row,
                              GalleryPane& gallery, FavoritesSurroundings& around,
                              OldCollectionCheck check) {
    m_context = &context;
    m_row = &row;
    m_gallery = &gallery;
    m_around = &around;
    m_check = std::move(check);
}

std::optional<FavoritesAccess> FavoritesCollect::SignedIn(int minUser) {
    host::HostSession* session = m_around->Session();
    if (!session)
        return std::nullopt;
    if (session->UserId() < minUser && session->RequestSignIn() < minUser)
        return std::nullopt;
    if (session->UserToken().empty())
        return std::nullopt;
    return FavoritesAccess{m_context->settings, m_context->serviceRoot, session->UserToken()};
}

void FavoritesCollect::CollectGalleryBlock(int index) {
    const catalogue::LibraryNode* block = m_gallery->ShownNode(index);
    if (block && block->kind == catalogue::kKindFile && base::IsRegularFile(block->path))
        Collect(block->path, block->name);
}

bool FavoritesCollect::Collect(const fs::path& path, const std::u16string& name) {
    const std::optional<FavoritesAccess> access = SignedIn(2);
    if (!access || m_check() == 0)
        return false;
    CCollectiondlg dialog(*access, name, path);
    if (dialog.DoModal(&m_context->window) != platform::kIdOk)
        return false;
    m_around->BlockCollected(path);
    const std::u16string folder = dialog.ChosenFolder();
    if (CPopTipDlg::Ask(&m_context->window, u"收藏图块", u"图块收藏成功", u"", u"查看收藏",
                        u"关闭") == 1)
        m_around->OpenFavoritesFolder(folder);
    return true;
}

void FavoritesCollect::AddLocalDrawings() {
    const std::optional<FavoritesAccess> access = SignedIn(1);
    const std::optional<fs::path> folderPath = m_row->OpenFolderPath();
    if (!access || !folderPath)
        return;
    std::error_code error;
    const favorites::IndexedFolder* folder = m_row->Index().FindByPath(*folderPath);
    if (!fs::is_directory(*folderPath, error) || !folder) {
        m_around->SwitchToFavoritesRow();
        return;
    }
    const std::u16string folderId = folder->key.id;
    const auto chosen =
        m_chooseFiles
            ? m_chooseFiles()
            : platform::ShowOpenFileDialog(&m_context->window, u"添加图块", kDrawingFilter, true);
    // A folder the service has no id for takes nothing: each upload would go nowhere.
    if (!chosen || folderId.empty())
        return;
    bool added = false;
    for (const fs::path& drawing : *chosen)
        added = AddOne(*access, folderId, drawing, *folderPath / drawing.filename()) || added;
    if (added)
        m_row->Reopen();
}

bool FavoritesCollect::AddOne(const FavoritesAccess& access, const std::u16string& folderId,
                              const fs::path& drawing, const fs::path& target) {
    using Outcome = std::optional<favorites::CollectOutcome>;
    const std::optional<Outcome> outcome = CallFavorites<Outcome>(
        m_context->serviceWait, access, [folderId, drawing](favorites::FavoritesService& service) {
            return service.CollectBlock(folderId, favorites::ForceFlag::True, drawing);
        });
    if (!outcome || !*outcome)
        return false;
    if (**outcome == favorites::CollectOutcome::Failed) {
        CPopTipDlg::Notice(&m_context->window, u"Velmora", u"收藏失败，然后重试");
        return false;
    }
    if (**outcome != favorites::CollectOutcome::Collected)
        return false;
    // The block is on the service either way; a drawing not copied is downloaded when shown.
    favorites::CopyIntoMirror(drawing, target);
    return true;
}

void FavoritesCollect::Share() {
    const std::optional<FavoritesAccess> access = SignedIn(1);
    const catalogue::LibraryNode* root = m_around->Library();
    if (!access || !root)
        return;
    CShareDWGblockDlg dialog(*access, favorites::ShareKinds(*root));
    dialog.DoModal(&m_context->window);
}
