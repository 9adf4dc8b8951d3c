#pragma once

#include <array>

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

// The gallery package's controls: the "下载图库" offer of a gallery without local content, the
// "点击更新" button of an offered update and the progress bar of a running package job.
class PackagePane {
public:
    static constexpr unsigned kDownloadId = 2151;
    static constexpr unsigned kUpdateId = 2152;

    void Create(platform::Window& parent, const ui::MainLayout& layout);
    void ShowDownloadOffer(bool shown);
    bool DownloadOfferShown() const { return m_download.IsVisible(); }

private:
    CSkinButton m_download;
    CSkinButton m_update;
    CProgressCtrlOwner m_progress;
};
