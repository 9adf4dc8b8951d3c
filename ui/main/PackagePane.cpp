#include "ui/main/PackagePane.h"

#include <utility>

#include "base/Diagnostics.h"
#include "base/TextNumbers.h"
#include "base/TimerService.h"
#include "catalogue/GalleryCatalogue.h"
#include "catalogue/InstalledVersions.h"
#include "catalogue/PackageJob.h"
#include "net/WebClient.h"
#include "platform/WorkerJobs.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"
#include "ui/main/PaneButton.h"
#include "ui/main/WindowProgressSink.h"

namespace {

// How long the status line reports a job's result before it goes back to the block name.
constexpr unsigned kResultShownMs = 3000;
constexpr int kOfferKind = 13;
constexpr int kUpdateKind = 8;

} // namespace

PackagePane::~PackagePane() {
    if (m_context)
        m_context->timers.StopAll(this);
}

void PackagePane::Create(const ui::PaneContext& context, const ui::MainLayout& layout,
                         const catalogue::GalleryCatalogue& catalogue,
                         PackageSurroundings& around) {
    m_context = &context;
    m_catalogue = &catalogue;
    m_around = &around;
    m_statusArea = layout.statusArea;
    platform::Window& parent = context.window;
    ui::CreatePaneButton(m_download, parent, u"下载图库", layout.downloadGallery,
                         ui::ids::kDownloadGallery, kOfferKind);
    ui::CreatePaneButton(m_update, parent, u"点击更新", layout.clickToUpdate,
                         ui::ids::kUpdateGallery, kUpdateKind);
    m_progress.Create(&parent, layout.progress, platform::WindowStyle::Child,
                      ui::ids::kPackageProgress);
    m_progress.m_barColor = platform::Rgb(41, 117, 230);
    m_progress.m_backColor = platform::Rgb(193, 193, 194);
    m_progress.m_borderColor = platform::Rgb(242, 243, 245);
}

void PackagePane::FillPaintState(ui::MainPaintState& state) const {
    state.jobResult = m_result;
    state.jobPending = JobPending();
    state.firstDownload = m_firstDownload;
    state.jobInProgress = m_inProgress;
    state.updateAvailable = m_updateAvailable;
}

void PackagePane::ShowDownloadOffer(bool shown) {
    shown ? m_download.Show() : m_download.Hide();
}

void PackagePane::ShowUpdateButton(bool shown) {
    shown ? m_update.Show() : m_update.Hide();
}

void PackagePane::OnCommand(unsigned id) {
    const bool update = id == ui::ids::kUpdateGallery;
    if (update)
        platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent,
                              ui::ids::kEventUpdateIndicator, 1);
    StartJob(!update);
}

void PackagePane::StartJob(bool firstDownload) {
    if (JobPending()) {
        ShowNotice(u"正在下载或更新，请稍候重试");
        if (!m_workerRunning)
            m_gallery.clear(); // a job whose worker is gone never ends by itself
        return;
    }
    const std::optional<std::u16string> gallery = m_around->SelectedRowText();
    if (!gallery)
        return;
    const catalogue::GalleryItem item = m_catalogue->FindGallery(*gallery);
    if (item.name.empty() || item.url.empty()) {
        ShowNotice(u"下载失败，请重试");
        return;
    }
    if (!firstDownload && !catalogue::IsUpdateAvailable(item, m_context->dataFolder)) {
        platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent,
                              ui::ids::kEventUpdateIndicator, 1);
        return;
    }
    m_gallery = *gallery;
    m_firstDownload = firstDownload;
    m_inProgress = true;
    m_workerRunning = true;
    const catalogue::PackageRequest request{*gallery, item.url, item.ver, m_context->dataFolder};
    const platform::WindowHandle window = m_context->window.Handle();
    base::Settings& settings = m_context->settings;
    m_context->workers.Start([this, request, window, &settings] {
        net::WebClient client(settings);
        ui::WindowProgressSink sink(window);
        const catalogue::PackageOutcome outcome = catalogue::RunPackageJob(client, request, sink);
        return platform::WorkerJobs::Completion([this, outcome] {
            m_workerRunning = false;
            base::DebugOutput(outcome == catalogue::PackageOutcome::Installed ? "package installed"
                                                                              : "package failed");
        });
    });
}

bool PackagePane::OnProgress(platform::WParam wparam, platform::LParam lparam) {
    switch (wparam) {
    case catalogue::kPackageJobStarted:
        OnStarted();
        return true;
    case catalogue::kPackageDownloaded:
        if (std::optional<int> position = m_mapping.OnDownload(lparam))
            m_progress.SetPos(*position);
        return true;
    case net::kUnzipProgress:
        if (std::optional<int> position = m_mapping.OnUnpack(lparam))
            m_progress.SetPos(*position);
        return true;
    case catalogue::kPackageJobEnded:
        OnEnded(lparam == 1);
        return true;
    case catalogue::kPackageJobIdle:
        OnIdle();
        return true;
    default:
        return false;
    }
}

void PackagePane::OnStarted() {
    m_context->timers.Stop(this, ui::ids::kTimerPackageEnd);
    m_result = kRunning;
    const std::u16string size = m_catalogue->FindGallery(m_gallery).size;
    m_progress.SetPos(m_mapping.Start(base::LeadingInteger(size)));
    m_progress.Show();
    RedrawStatus();
}

void PackagePane::OnEnded(bool installed) {
    m_progress.Hide();
    m_result = installed ? kFinished : kFailed;
    const std::u16string gallery = std::exchange(m_gallery, {});
    if (installed)
        m_around->GalleryInstalled(gallery);
    base::DebugOutput(installed ? u"下载完成: " + gallery : u"下载失败: " + gallery);
    RedrawStatus();
    EndResultLater();
}

void PackagePane::OnIdle() {
    m_context->timers.Stop(this, ui::ids::kTimerPackageEnd);
    m_inProgress = false;
}

// Timer 1001: the result leaves the status line, the job counts as over and the update offer is
// looked at again.
void PackagePane::EndResultLater() {
    m_context->timers.Start(
        this, ui::ids::kTimerPackageEnd, kResultShownMs,
        [this] {
            m_result = kNone;
            OnIdle(); // stops the timer: it fires once
            platform::PostMessage(m_context->window.Handle(), ui::kMsgViewEvent,
                                  ui::ids::kEventUpdateIndicator, 0);
            RedrawStatus();
        });
}

void PackagePane::UpdateIndicator(bool hide) {
    if (hide || m_around->ShowsGalleryWithoutContent()) {
        if (m_updateAvailable) {
            m_updateAvailable = false;
            ShowUpdateButton(false);
            RedrawStatus();
        }
        return;
    }
    const std::optional<std::u16string> gallery = m_around->SelectedRowText();
    if (!gallery || JobPending() || m_inProgress)
        return;
    if (m_result != kNone) {
        m_result = kNone;
        OnIdle();
    }
    const catalogue::GalleryItem item = m_catalogue->FindGallery(*gallery);
    m_updateAvailable =
        !item.ver.empty() && catalogue::IsUpdateAvailable(item, m_context->dataFolder);
    ShowUpdateButton(m_updateAvailable && !m_around->SearchTabShown());
    RedrawStatus();
}

void PackagePane::RedrawStatus() {
    m_context->window.Invalidate(m_statusArea);
}

void PackagePane::ShowNotice(const std::u16string& text) {
    CPopTipDlg notice;
    notice.Setup(u"Velmora", true, true, text, u"", u"确定", u"取消");
    notice.DoModal(&m_context->window);
}
