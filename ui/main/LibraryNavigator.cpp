#include "ui/main/LibraryNavigator.h"

#include <utility>

#include "base/Clock.h"
#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/TextConvert.h"
#include "base/TimerService.h"
#include "catalogue/LibraryTree.h"
#include "catalogue/RecentlyUsed.h"
#include "catalogue/ShownGalleries.h"
#include "platform/Window.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/CategoryPane.h"
#include "ui/main/GalleryPane.h"
#include "ui/main/MainIds.h"
#include "ui/main/Navigation.h"
#include "ui/main/ViewState.h"

namespace {

constexpr unsigned kViewReadyMs = 150;

} // namespace

LibraryNavigator::~LibraryNavigator() {
    if (m_context)
        m_context->timers.StopAll(this);
}

void LibraryNavigator::Attach(const ui::PaneContext& context, CategoryPane& categories,
                              GalleryPane& gallery, RowSwitch& rows) {
    m_context = &context;
    m_categories = &categories;
    m_gallery = &gallery;
    m_rows = &rows;
}

void LibraryNavigator::LoadTree() {
    m_gallery->Forget(); // the nodes it shows go with the old tree
    const std::uint64_t start = m_context->clock.NowMs();
    catalogue::LoadLibraryTree(m_context->dataFolder, m_root);
    const std::uint64_t ms = m_context->clock.NowMs() - start;
    base::DebugOutput("\r\nloaddata:" + std::to_string(ms) + "**************\r\n");
    ViewReadyLater();
}

// Timer 1011, once: the view is ready when the window has settled.
void LibraryNavigator::ViewReadyLater() {
    m_context->timers.Start(
        this, ui::ids::kTimerViewReady, kViewReadyMs,
        [this] {
            m_context->timers.Stop(this, ui::ids::kTimerViewReady);
            platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent,
                                  ui::ids::kEventViewReady, 0);
        });
}

void LibraryNavigator::OnViewReady() {
    if (!m_root)
        return;
    m_categories->Fill(*m_root);
    platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::ids::kEventBadges, 0);
    const catalogue::LibraryNode* reopen =
        m_reopenPath.empty() ? nullptr : ui::FindNodeByPath(*m_root, m_reopenPath);
    m_reopenPath.clear();
    if (reopen && reopen != m_root.get())
        NavigateTo(ui::ReopenPathOf(*reopen));
    else
        m_rows->SwitchToRow(ui::kRowRecentlyUsed);
    m_loaded = true;
}

void LibraryNavigator::Resync(bool visible) {
    if (!m_root || !visible)
        return;
    m_gallery->Forget();
    catalogue::ResyncShownGalleries(m_context->dataFolder, *m_root);
    ViewReadyLater();
    platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::ids::kEventBadges, 0);
}

void LibraryNavigator::UpdateBadges() {
    if (m_root)
        m_categories->UpdateBadges(*m_root);
}

void LibraryNavigator::NavigateTo(const std::u16string& path) {
    m_pendingPath = path;
    Navigate();
}

void LibraryNavigator::Navigate() {
    if (!m_root || m_pendingPath.empty())
        return;
    if (ui::IsFavoritesPath(m_pendingPath)) {
        const int user = m_rows->UserId();
        if (user < 2 || user != m_lastFavoritesUser) {
            // The favorites of a user who is not signed in, or of another user, are loaded from
            // the service first; the navigation goes on with them once, without a second load.
            m_lastFavoritesUser = user;
            if (m_rows->ReloadFavorites() != 1 || !m_root)
                return;
        }
        m_pendingPath = ui::UserFavoritesPath(m_pendingPath, m_rows->UserId());
    }
    const auto target =
        ui::ResolveNavigation(*m_root, m_context->dataFolder, m_pendingPath, m_categories->Rows());
    if (!target)
        return;
    m_rows->LeaveSearchForNavigation(); // before the sub-category, which leaving would take
    m_pendingSubCategory = target->subCategory;
    m_rows->SwitchToRow(target->row);
}

void LibraryNavigator::AddShownGallery(const std::u16string& name) {
    switch (m_categories->AddShownGallery(name)) {
    case CategoryPane::Added::AlreadyShown:
        NavigateTo(u"/" + name);
        break;
    case CategoryPane::Added::Added:
        m_reopenPath = m_context->dataFolder / base::Utf16ToUtf8(name);
        LoadTree();
        break;
    case CategoryPane::Added::Not:
        break;
    }
}

void LibraryNavigator::GalleryInstalled(const std::u16string& gallery) {
    if (!m_root)
        return;
    const catalogue::LibraryNode* node = catalogue::FindGallery(*m_root, gallery);
    const bool shown = node && m_gallery->Shows(*node);
    if (shown)
        m_gallery->Forget();
    if (catalogue::ReplaceGalleryNode(m_context->dataFolder, *m_root, gallery) && shown)
        m_rows->ShowRowAgain();
    platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::ids::kEventBadges, 0);
}

catalogue::LibraryNode* LibraryNavigator::Favorites() {
    if (!m_root)
        return nullptr;
    for (auto& node : m_root->folders)
        if (node->name == base::kFavoritesFolderName)
            return node.get();
    return nullptr;
}

void LibraryNavigator::SetFavorites(std::unique_ptr<catalogue::LibraryNode> node) {
    if (!m_root)
        return;
    if (const catalogue::LibraryNode* old = Favorites(); old && m_gallery->Shows(*old))
        m_gallery->Forget(); // the nodes it shows go with the old favorites node
    std::erase_if(m_root->folders,
                  [](const auto& child) { return child->name == base::kFavoritesFolderName; });
    node->parent = m_root.get();
    m_root->folders.insert(m_root->folders.begin(), std::move(node));
}

void LibraryNavigator::RememberUse(const std::filesystem::path& path, bool recentlyUsedShown) {
    const catalogue::LibraryNode* node = m_root ? ui::FindNodeByPath(*m_root, path) : nullptr;
    if (node && !recentlyUsedShown)
        catalogue::AddRecentlyUsed(*m_root, node->name, node->path, node->description);
}

void LibraryNavigator::ForgetRecentlyUsed(const std::filesystem::path& path) {
    if (m_root)
        catalogue::RemoveRecentlyUsed(*m_root, path);
}

bool LibraryNavigator::SaveRecentlyUsed() const {
    return !m_root || catalogue::SaveRecentlyUsed(m_context->dataFolder, *m_root);
}
