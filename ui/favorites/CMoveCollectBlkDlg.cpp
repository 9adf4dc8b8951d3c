#include "ui/favorites/CMoveCollectBlkDlg.h"

namespace {

using favorites::FavoritesService;
using favorites::ForceFlag;
using favorites::MoveOutcome;

} // namespace

// The index is read here, once: the dialog keeps what it needs and never looks at it again.
CMoveCollectBlkDlg::CMoveCollectBlkDlg(FavoritesAccess access, const favorites::FolderIndex& index,
                                       std::u16string blockName, std::filesystem::path blockFile)
    : CollectDlgBase(std::move(access), blockFile,
                     {u"移动到：Velmora>我的收藏>", u"移动", WithoutDwgExtension(blockName)}),
      m_source(FindMoveSource(index, blockFile)) {}

bool CMoveCollectBlkDlg::OnInitDialog() {
    CollectDlgBase::OnInitDialog();
    SetFolders(m_source.targets);
    return true;
}

// Nothing is sent while there is no folder to move to.
void CMoveCollectBlkDlg::OnAccept() {
    const FolderChoice* chosen = Chosen();
    if (!chosen)
        return EndDialog(platform::kIdCancel);
    const FolderChoice target = *chosen;
    if (!Move(target, ForceFlag::Zero))
        return EndDialog(platform::kIdCancel);
    m_chosenFolder = target.name;
    m_chosenFolderPath = target.path;
    EndDialog(platform::kIdOk);
}

// A refused or failed move says nothing: the block simply stays where it was.
bool CMoveCollectBlkDlg::Move(const FolderChoice& target, ForceFlag force) {
    std::optional<std::optional<MoveOutcome>> outcome = Call<std::optional<MoveOutcome>>(
        [from = m_source.folderId, to = target.id, block = m_source.blockId,
         force](FavoritesService& service) { return service.MoveBlock(from, to, block, force); });
    if (!outcome || !*outcome)
        return false;
    if (**outcome == MoveOutcome::Moved)
        return true;
    if (**outcome != MoveOutcome::NameTaken)
        return false;
    const int replace =
        ShowPopTip({u"移动图块", u"此位置包含同名图块", u"是否要替换？", u"替换", u"取消移动"});
    return replace == platform::kIdOk && Move(target, ForceFlag::One);
}
