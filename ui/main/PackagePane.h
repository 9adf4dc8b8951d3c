#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/PackageProgress.h"
#include "platform/Messages.h"
#include "ui/controls/CProgressCtrlOwner.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"
#include "ui/main/MainPainter.h"
#include "ui/main/PaneContext.h"

namespace catalogue {
class GalleryCatalogue;
}

// What the package pane needs to know of the window around it.
class PackageSurroundings {
public:
    virtual ~PackageSurroundings() = default;
    // The text of the selected category row; nothing while no row is selected or no tree exists.
    virtual std::optional<std::u16string> SelectedRowText() const = 0;
    // True when a gallery row is shown and that gallery has no local content.
    virtual bool ShowsGalleryWithoutContent() const = 0;
    virtual bool SearchTabShown() const = 0;
    // The job replaced gallery's folder on disk; the views that show it are to be rebuilt.
    virtual void GalleryInstalled(const std::u16string& gallery) = 0;
};

// The gallery package's controls and its one job, from the click to the end: the "下载图库"
// offer of a gallery without local content, the "点击更新" button of an offered update, the
// progress bar of the running job, the job's worker and progress, and timer 1001 that ends the
// status line's report of the result.
class PackagePane {
public:
    // What the status line shows of the last job (its result).
    enum Result { kNone = 0, kRunning = 1, kFinished = 2, kFailed = 3 };

    PackagePane() = default;
    ~PackagePane();
    PackagePane(const PackagePane&) = delete;
    PackagePane& operator=(const PackagePane&) = delete;

    // Creates the controls; context, catalogue and around must outlive the pane.
    void Create(const ui::PaneContext& context, const ui::MainLayout& layout,
                const catalogue::GalleryCatalogue& catalogue, PackageSurroundings& around);

    // Commands 2151 ("下载图库") and 2152 ("点击更新"): start the job for the selected gallery. A
    // job already pending is refused with a notice; an update that is no longer newer only hides
    // the button.
    void OnCommand(unsigned id);
    // Message 2924 from the job; false for reports that are not the package job's.
    bool OnProgress(platform::WParam wparam, platform::LParam lparam);
    // View event 7: withdraws the update offer (hide, or a gallery without content), else offers
    // "点击更新" when the catalogue has a newer version of the selected gallery than is installed.
    void UpdateIndicator(bool hide);

    void ShowDownloadOffer(bool shown);
    bool DownloadOfferShown() const { return m_download.IsVisible(); }
    void ShowUpdateButton(bool shown);

    // What the status line shows of the job.
    void FillPaintState(ui::MainPaintState& state) const;

    bool JobPending() const { return !m_gallery.empty(); }
    bool InProgress() const { return m_inProgress; }
    bool FirstDownload() const { return m_firstDownload; }
    int JobResult() const { return m_result; }
    bool UpdateAvailable() const { return m_updateAvailable; }

private:
    void StartJob(bool firstDownload);
    void OnStarted();
    void OnEnded(bool installed);
    void OnIdle();
    void EndResultLater();
    void RedrawStatus();
    void ShowNotice(const std::u16string& text);

    const ui::PaneContext* m_context = nullptr;
    const catalogue::GalleryCatalogue* m_catalogue = nullptr;
    PackageSurroundings* m_around = nullptr;
    platform::Rect m_statusArea;
    CSkinButton m_download;
    CSkinButton m_update;
    CProgressCtrlOwner m_progress;
    std::u16string m_gallery; // the gallery of the pending job; empty when none
    bool m_firstDownload = true;
    bool m_inProgress = false;
    bool m_workerRunning = false;
    int m_result = kNone;
    bool m_updateAvailable = false;
    catalogue::PackageProgress m_mapping;
};
