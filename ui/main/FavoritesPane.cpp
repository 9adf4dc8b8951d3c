#include "ui/main/FavoritesPane.h"
#include "ui/controls/ButtonLook.h"

#include <string>

#include "base/Diagnostics.h"
#include "platform/Window.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"
#include "ui/main/PaneButton.h"

namespace {

constexpr int kToolKind = 4;
constexpr int kEmptyFolderKind = 13;
constexpr int kToolSprite = 14;

} // namespace

void FavoritesPane::Create(const ui::PaneContext& context, const ui::MainLayout& layout,
                           GalleryPane& gallery, FavoritesSurroundings& around) {
    m_context = &context;
    m_around = &around;
    m_move.Attach(context, {[this] { return m_around->Session(); },
                            [this](int status) { SetStatus(status); },
                            [this] { m_around->SwitchToFavoritesRow(); }});
    m_row.Attach(
        context, gallery, around, [this](int status) { SetStatus(status); },
        [this] { return m_move.Check(); });
    m_edits.Attach(
        context, m_row, gallery, around, [this](bool on) { m_tools[1].Enable(on); },
        [this](int item) { m_collect.CollectGalleryBlock(item); });
    m_collect.Attach(context, m_row, gallery, around, [this] { return m_move.Check(); });
    m_statusArea = layout.favoritesStatusArea;
    using ui::CreatePaneButton;
    using ui::SpriteCell;
    namespace ids = ui::ids;
    platform::Window& parent = context.window;
    CreatePaneButton(m_tools[0], parent, u"添加图块", layout.addBlock, ids::kAddBlock, kToolKind,
                     SpriteCell(44, 72, kToolSprite));
    CreatePaneButton(m_tools[1], parent, u"新建文件夹", layout.newFolder, ids::kNewFolder,
                     kToolKind, SpriteCell(72, 72, kToolSprite));
    CreatePaneButton(m_tools[2], parent, u"删除图块", layout.deleteBlock, ids::kDeleteBlock,
                     kToolKind, SpriteCell(100, 72, kToolSprite));
    m_tools[2].Enable(false);
    CreatePaneButton(m_tools[3], parent, u"分享收藏", layout.shareFavorites, ids::kShareFavorites,
                     kToolKind, SpriteCell(128, 72, kToolSprite));
    CreatePaneButton(m_addInEmptyFolder, parent, u"添加图块", layout.addBlockInEmptyFolder,
                     ids::kAddInEmptyFolder, kEmptyFolderKind);
    CreatePaneButton(m_replace, parent, u"替换", layout.replaceCloud, ids::kReplaceCloud,
                     ui::kAcceptKind);
    CreatePaneButton(m_keep, parent, u"不替换", layout.keepCloud, ids::kKeepCloud,
                     ui::kDeclineKind);
    CreatePaneButton(m_retry, parent, u"重试", layout.retry, ids::kRetryFavorites, ui::kAcceptKind);
}

void FavoritesPane::ShowTools(bool shown) {
    shown = shown && m_status == kReady;
    for (CSkinButton& tool : m_tools)
        shown ? tool.Show() : tool.Hide();
    if (!shown)
        for (CSkinButton* button : {&m_addInEmptyFolder, &m_replace, &m_keep, &m_retry})
            button->Hide();
}

void FavoritesPane::OnCommand(unsigned id) {
    namespace ids = ui::ids;
    switch (id) {
    case ids::kAddBlock:
    case ids::kAddInEmptyFolder: // the empty folder's "添加图块" is the tool button's
        return m_collect.AddLocalDrawings();
    case ids::kNewFolder:
        return m_edits.NewFolder();
    case ids::kDeleteBlock:
        return m_edits.DeleteSelectedBlock();
    case ids::kShareFavorites:
        return m_collect.Share();
    case ids::kReplaceCloud:
        return m_move.Replace();
    case ids::kKeepCloud:
        return m_move.Keep();
    case ids::kRetryFavorites:
        return m_around->FavoritesRowShown() ? m_row.Show({}) : void(m_row.Load(false));
    default:
        base::DebugOutput("favorites command " + std::to_string(id));
    }
}

void FavoritesPane::OnFavoritesEvent(platform::WParam wparam, platform::LParam lparam) {
    const int item = static_cast<int>(lparam);
    const auto button = static_cast<unsigned>(lparam);
    switch (wparam) {
    case ui::kFavoritesFileMissing:
        return m_row.OnMissingDrawing(item);
    case ui::kFavoritesStatus:
        return SetStatus(item);
    case ui::kFavoritesStatusShown:
        return ShowStatusWidgets();
    case ui::kFavoritesBlockMenu:
        return m_edits.BlockMenu(item);
    case ui::kFavoritesFolderMenu:
        return m_edits.FolderMenu(button);
    case ui::kFavoritesDeleteFolder:
        return m_edits.DeleteFolder(button);
    case ui::kFavoritesMoveBlock:
        return m_edits.MoveBlock(item);
    default:
        base::DebugOutput("favorites event " + std::to_string(wparam));
    }
}

void FavoritesPane::OpenFromHost() {
    if (m_row.Load(true) == 1 && m_around->FavoritesRowShown())
        m_row.Show({});
}

void FavoritesPane::ResetStatus() {
    m_status = kReady;
    platform::PostMessage(m_context->window.Handle(), ui::kMsgFavoritesEvent,
                          ui::kFavoritesStatusShown, 0);
}

// The tool buttons show only at the ready status, and only in the favorites row: a status
// reported while another row is shown does not bring them into it.
void FavoritesPane::SetStatus(int status) {
    m_status = status;
    if (status == kHidden)
        for (CSkinButton* button : {&m_addInEmptyFolder, &m_replace, &m_keep, &m_retry})
            button->Hide();
    const bool tools = status == kReady && m_around->FavoritesRowShown();
    for (CSkinButton& tool : m_tools)
        tools ? tool.Show() : tool.Hide();
    platform::PostMessage(m_context->window.Handle(), ui::kMsgFavoritesEvent,
                          ui::kFavoritesStatusShown, 0);
}

// The widgets of the status show only in the favorites row while it lists nothing.
void FavoritesPane::ShowStatusWidgets() {
    for (CSkinButton* button : {&m_addInEmptyFolder, &m_replace, &m_keep, &m_retry})
        button->Hide();
    if (!m_around->FavoritesRowShown() || m_row.ItemCount() != 0)
        return;
    if (m_status == kDiffersFromCloud) {
        m_replace.Show();
        m_keep.Show();
    } else if (m_status == kLoadFailed || m_status == kSyncFailed) {
        m_retry.Show();
    } else if (m_status == kReady) {
        m_addInEmptyFolder.Show();
    }
    m_context->window.Invalidate(m_statusArea);
}
