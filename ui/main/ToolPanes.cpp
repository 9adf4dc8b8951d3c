#include "ui/main/ToolPanes.h"
#include "ui/main/LayoutRect.h"

#include "platform/Canvas.h"

namespace {

constexpr auto kHidden = platform::WindowStyle::None;

// A hidden skinned button of kind, with its sprite when it has one.
void CreateButton(CSkinButton& button, platform::Window& parent, const char16_t* label,
                  const ui::PixelRect& place, unsigned id, int kind,
                  const platform::Rect& sprite = {}) {
    button.Create(label, ui::ToRect(place), &parent, id, kHidden);
    button.SetKind(kind);
    if (sprite.Width() > 0)
        button.SetSprite(sprite);
}

platform::Rect Sprite(int x, int y, int size) {
    return {x, y, x + size, y + size};
}

} // namespace

void FavoritesPane::Create(platform::Window& parent, const ui::MainLayout& layout) {
    constexpr int kToolKind = 4;
    CreateButton(m_tools[0], parent, u"添加图块", layout.addBlock, kAddBlockId, kToolKind,
                 Sprite(44, 72, 14));
    CreateButton(m_tools[1], parent, u"新建文件夹", layout.newFolder, kNewFolderId, kToolKind,
                 Sprite(72, 72, 14));
    CreateButton(m_tools[2], parent, u"删除图块", layout.deleteBlock, kDeleteBlockId, kToolKind,
                 Sprite(100, 72, 14));
    m_tools[2].Enable(false);
    CreateButton(m_tools[3], parent, u"分享收藏", layout.shareFavorites, kShareId, kToolKind,
                 Sprite(128, 72, 14));
    CreateButton(m_addInEmptyFolder, parent, u"添加图块", layout.addBlockInEmptyFolder,
                 kAddInEmptyFolderId, 13);
    CreateButton(m_replace, parent, u"替换", layout.replaceCloud, kReplaceId, 50);
    CreateButton(m_keep, parent, u"不替换", layout.keepCloud, kKeepId, 51);
    CreateButton(m_retry, parent, u"重试", layout.retry, kRetryId, 50);
}

void FavoritesPane::ShowTools(bool shown) {
    for (CSkinButton& tool : m_tools)
        shown ? tool.Show() : tool.Hide();
    if (!shown)
        for (CSkinButton* button : {&m_addInEmptyFolder, &m_replace, &m_keep, &m_retry})
            button->Hide();
}

void PackagePane::Create(platform::Window& parent, const ui::MainLayout& layout) {
    CreateButton(m_download, parent, u"下载图库", layout.downloadGallery, kDownloadId, 13);
    CreateButton(m_update, parent, u"点击更新", layout.clickToUpdate, kUpdateId, 8);
    m_progress.Create(&parent, ui::ToRect(layout.progress), platform::WindowStyle::Child,
                      kProgressId);
    m_progress.m_barColor = platform::Rgb(41, 117, 230);
    m_progress.m_backColor = platform::Rgb(193, 193, 194);
    m_progress.m_borderColor = platform::Rgb(242, 243, 245);
}

void PackagePane::ShowDownloadOffer(bool shown) {
    shown ? m_download.Show() : m_download.Hide();
}

void PackagePane::ShowUpdateButton(bool shown) {
    shown ? m_update.Show() : m_update.Hide();
}

void PackagePane::BeginJob(std::u16string gallery, bool firstDownload) {
    m_gallery = std::move(gallery);
    m_firstDownload = firstDownload;
    m_inProgress = true;
}

void PackagePane::StartProgress(std::int64_t packageSize) {
    m_progress.SetPos(m_mapping.Start(packageSize));
    m_progress.Show();
}

void PackagePane::OnDownloaded(std::int64_t bytes) {
    if (std::optional<int> position = m_mapping.OnDownload(bytes))
        m_progress.SetPos(*position);
}

void PackagePane::OnUnpacked(std::int64_t percent) {
    if (std::optional<int> position = m_mapping.OnUnpack(percent))
        m_progress.SetPos(*position);
}
