#include "ui/main/GalleryPane.h"

#include "base/Scale.h"
#include "catalogue/LibraryNode.h"
#include "ui/controls/ButtonLook.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"

void GalleryPane::Create(platform::Window& parent, const ui::MainLayout& layout,
                         platform::ToolTip& tips) {
    m_parent = &parent;
    m_tips = &tips;
    m_layout = layout;
    m_list.Create(&parent, layout.thumbnailList, ui::ids::kThumbnailList);
    m_list.SetFont(ui::FontNormal());
    for (int i = 0; i < ui::kSubCategoryButtons; ++i) {
        m_buttons[i].Create(u"", layout.subCategoryButtons[i], &parent,
                            ui::ids::kFirstSubCategory + i, platform::WindowStyle::None);
        tips.AddTool(m_buttons[i], u"");
    }
}

void GalleryPane::ShowRecentlyUsed(const catalogue::LibraryNode& root) {
    m_gallery = nullptr;
    for (CSubclassButton& button : m_buttons)
        button.Hide();
    m_list.MoveWindow(ui::ThumbnailListPlace(base::ScaleFactor(), 0, false));
    ShowBlocks(root.files, false);
}

void GalleryPane::ShowGallery(const catalogue::LibraryNode& gallery, size_t index,
                              bool favoritesTools) {
    m_gallery = &gallery;
    const size_t count = std::min(gallery.folders.size(), size_t(ui::kSubCategoryButtons));
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (i >= count) {
            m_buttons[i].Hide();
            continue;
        }
        const std::u16string& name = gallery.folders[i]->name;
        m_buttons[i].SetWindowText(name);
        m_tips->UpdateTipText(m_buttons[i], std::u16string(ui::SubclassCaption(name)));
        m_buttons[i].Show();
    }
    PlaceButtons(favoritesTools);
    m_list.MoveWindow(
        ui::ThumbnailListPlace(base::ScaleFactor(), static_cast<int>(count), favoritesTools));
    if (count == 0) {
        m_shown.clear();
        m_list.SetPaths({});
        m_list.Hide();
        return;
    }
    ShowSubCategory(index < count ? index : 0);
}

void GalleryPane::ShowSubCategory(size_t index) {
    if (!m_gallery || index >= m_gallery->folders.size() || index >= m_buttons.size())
        return;
    m_subCategory = index;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].SetActive(i == index);
    ShowBlocks(m_gallery->folders[index]->files, m_advertised && m_advertised(m_gallery->name));
}

void GalleryPane::HideAll() {
    m_list.Hide();
    for (CSubclassButton& button : m_buttons)
        button.Hide();
}

void GalleryPane::Forget() {
    m_gallery = nullptr;
    m_shown.clear();
    m_list.SetPaths({});
    HideAll();
}

bool GalleryPane::ThumbnailsShown() const {
    return m_list.IsVisible() && !m_shown.empty();
}

size_t GalleryPane::SubCategoryCount() const {
    return m_gallery ? std::min(m_gallery->folders.size(), size_t(ui::kSubCategoryButtons)) : 0;
}

const catalogue::LibraryNode* GalleryPane::ShownNode(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_shown.size() ? m_shown[index] : nullptr;
}

void GalleryPane::ShowBlocks(const std::vector<std::unique_ptr<catalogue::LibraryNode>>& files,
                             bool advertised) {
    m_shown.clear();
    std::vector<std::filesystem::path> paths;
    // A sub-category without blocks shows no list, so no advertisement either.
    if (advertised && !files.empty()) {
        m_shown.push_back(nullptr);
        paths.emplace_back();
    }
    for (const auto& file : files) {
        m_shown.push_back(file.get());
        paths.push_back(file->path);
    }
    m_list.SetPaths(std::move(paths));
    m_shown.empty() ? m_list.Hide() : m_list.Show();
}

void GalleryPane::PlaceButtons(bool favoritesTools) {
    const auto& places =
        favoritesTools ? m_layout.subCategoryButtonsBelowTools : m_layout.subCategoryButtons;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i].MoveWindow(places[i]);
}

void GalleryPane::OnSubCategoryCommand(unsigned id) {
    ShowSubCategory(id - ui::ids::kFirstSubCategory);
    m_selectedName.clear();
    RedrawStatusLine();
}

void GalleryPane::OnSelect(int index, bool favoritesRow) {
    const catalogue::LibraryNode* node = ShownNode(index);
    m_selectedName = node ? node->name : std::u16string();
    if (favoritesRow)
        platform::PostMessage(m_parent->Handle(), ui::kMsgViewEvent, ui::ids::kEventEnableDelete,
                              node ? 0 : -1);
    RedrawStatusLine();
}

void GalleryPane::FillPaintState(ui::MainPaintState& state) const {
    state.thumbnailListShown = ThumbnailsShown();
    state.blockName = m_selectedName;
    state.blockSelected = !m_selectedName.empty();
}

void GalleryPane::RedrawStatusLine() {
    m_parent->Invalidate(m_layout.statusNameRedraw);
    m_parent->Invalidate(m_layout.statusHintRedraw);
}
