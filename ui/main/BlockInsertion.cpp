#include "ui/main/BlockInsertion.h"

#include <system_error>

#include "base/TextConvert.h"
#include "catalogue/LibraryNode.h"
#include "host/HostSession.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/AdPane.h"
#include "ui/main/GalleryPane.h"
#include "ui/main/LibraryNavigator.h"
#include "ui/main/ViewState.h"

void BlockInsertion::Attach(platform::Window& window, const ui::ViewState& view,
                            LibraryNavigator& library, GalleryPane& gallery, AdPane& ads,
                            std::function<host::HostSession*()> host) {
    m_window = &window;
    m_view = &view;
    m_library = &library;
    m_gallery = &gallery;
    m_ads = &ads;
    m_host = std::move(host);
}

bool BlockInsertion::HostIsLive() const {
    host::HostSession* host = m_host();
    return m_library->Root() && host && host->IsHostWindowLive();
}

void BlockInsertion::ActivateTile(platform::LParam index) {
    if (m_ads->IsAdTile(static_cast<int>(index)))
        return OpenAdvertisement(index);
    const catalogue::LibraryNode* node = m_gallery->ShownNode(static_cast<int>(index));
    if (!HostIsLive() || !node)
        return;
    std::error_code error;
    if (std::filesystem::exists(node->path, error))
        Use(node->path);
    else
        OnMissingFile(static_cast<int>(index), node->path);
}

void BlockInsertion::OnMissingFile(int index, const std::filesystem::path& path) {
    if (m_view->SelectedRow() == ui::kRowFavorites) {
        // The favorites download of a missing block comes with the favorites mirror.
        CPopTipDlg tip;
        tip.Setup(u"插入图块", true, true, u"文件未下载，请稍后", u"", u"确定", u"取消");
        tip.DoModal(m_window);
        // Its download is asked for (one already on its way is not started again).
        platform::PostMessage(m_window->Handle(), ui::kMsgFavoritesEvent, ui::kFavoritesFileMissing,
                              index);
    } else if (m_view->SelectedRow() == ui::kRowRecentlyUsed) {
        // A block whose file went away is dropped from the recently used list, never inserted.
        m_library->ForgetRecentlyUsed(path);
        m_gallery->ShowRecentlyUsed(*m_library->Root());
        m_window->Invalidate();
    }
}

void BlockInsertion::Use(const std::filesystem::path& path) {
    if (!HostIsLive())
        return;
    m_host()->InsertIntoHost(base::Utf8ToUtf16(path.string()));
    m_library->RememberUse(path, m_view->SelectedRow() == ui::kRowRecentlyUsed);
}

// The advertisement tile opens its target only while the host that started the window lives.
void BlockInsertion::OpenAdvertisement(platform::LParam index) {
    if (HostIsLive())
        m_ads->Open(static_cast<int>(index));
}
