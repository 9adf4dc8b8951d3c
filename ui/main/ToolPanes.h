#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/PackageProgress.h"
#include "ui/controls/CProgressCtrlOwner.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"

// The favorites tool buttons ("添加图块", "新建文件夹", "删除图块", "分享收藏"), the add button of
// an empty folder and the buttons of the favorites synchronisation question. All start hidden; the
// favorites view shows them.
class FavoritesPane {
public:
    static constexpr unsigned kAddBlockId = 2100;
    static constexpr unsigned kNewFolderId = 2101;
    static constexpr unsigned kDeleteBlockId = 2102;
    static constexpr unsigned kShareId = 2103;
    static constexpr unsigned kAddInEmptyFolderId = 2150;
    static constexpr unsigned kReplaceId = 2155;
    static constexpr unsigned kKeepId = 2156;
    static constexpr unsigned kRetryId = 2157;

    void Create(platform::Window& parent, const ui::MainLayout& layout);
    // The tool buttons show with the favorites row; the sub-category buttons then move down.
    void ShowTools(bool shown);
    bool ToolsShown() const { return m_tools[0].IsVisible(); }
    // "删除图块" is enabled while a favorite block is selected.
    void EnableDelete(bool enable) { m_tools[2].Enable(enable); }

private:
    std::array<CSkinButton, 4> m_tools;
    CSkinButton m_addInEmptyFolder;
    CSkinButton m_replace;
    CSkinButton m_keep;
    CSkinButton m_retry;
};

// The gallery package's controls and the state of its one job: the "下载图库" offer of a gallery
// without local content, the "点击更新" button of an offered update, the progress bar of a running
// job, and what the status line says about it.
class PackagePane {
public:
    static constexpr unsigned kDownloadId = 2151;
    static constexpr unsigned kUpdateId = 2152;
    static constexpr unsigned kProgressId = 3000;
    // What the status line shows of the last job (its result).
    enum Result { kNone = 0, kRunning = 1, kFinished = 2, kFailed = 3 };

    void Create(platform::Window& parent, const ui::MainLayout& layout);
    void ShowDownloadOffer(bool shown);
    bool DownloadOfferShown() const { return m_download.IsVisible(); }
    void ShowUpdateButton(bool shown);

    // The job: pending from the command until its end (one gallery at a time).
    bool JobPending() const { return !m_gallery.empty(); }
    const std::u16string& JobGallery() const { return m_gallery; }
    void BeginJob(std::u16string gallery, bool firstDownload);
    void ClearJob() { m_gallery.clear(); }
    bool InProgress() const { return m_inProgress; }
    void SetInProgress(bool inProgress) { m_inProgress = inProgress; }
    bool WorkerRunning() const { return m_workerRunning; }
    void SetWorkerRunning(bool running) { m_workerRunning = running; }
    bool FirstDownload() const { return m_firstDownload; }
    int JobResult() const { return m_result; }
    void SetJobResult(int result) { m_result = result; }
    bool UpdateAvailable() const { return m_updateAvailable; }
    void SetUpdateAvailable(bool available) { m_updateAvailable = available; }

    // The progress bar: shown at 8 when the worker starts (packageSize is the catalogue's size of
    // the package), then moved by the download's bytes (8 to 60) and the unpacking's percentage
    // (60 to 100).
    void StartProgress(std::int64_t packageSize);
    void HideProgress() { m_progress.Hide(); }
    void OnDownloaded(std::int64_t bytes);
    void OnUnpacked(std::int64_t percent);

private:
    CSkinButton m_download;
    CSkinButton m_update;
    CProgressCtrlOwner m_progress;
    std::u16string m_gallery;
    bool m_firstDownload = true;
    bool m_inProgress = false;
    bool m_workerRunning = false;
    int m_result = kNone;
    bool m_updateAvailable = false;
    catalogue::PackageProgress m_mapping;
};
