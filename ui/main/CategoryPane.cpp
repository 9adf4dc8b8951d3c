#include "ui/main/CategoryPane.h"

#include "base/DataFolders.h"
#include "base/Scale.h"
#include "catalogue/GalleryCatalogue.h"
#include "catalogue/LibraryNode.h"
#include "platform/Canvas.h"
#include "ui/controls/SharedResources.h"
#include "ui/main/LayoutRect.h"
#include "ui/main/MainPainter.h"
#include "ui/main/ViewState.h"

namespace {

constexpr char16_t kRecentlyUsedRow[] = u"最近使用";
constexpr int kRowHeightUnits = 29;
constexpr int kManageKind = 12;
const platform::Rect kManageSprite{320, 88, 336, 104};

} // namespace

void CategoryPane::Create(platform::Window& parent, const ui::MainLayout& layout) {
    m_list.Create(&parent, ui::ToRect(layout.categoryList), kListId);
    m_list.SetFont(ui::FontNormal());
    m_list.SetRowHeight(base::Px(kRowHeightUnits));
    m_manage.Create(u"管理图库", ui::ToRect(layout.manageGalleries), &parent, kManageId);
    m_manage.SetKind(kManageKind);
    m_manage.SetSprite(kManageSprite);
}

void CategoryPane::Fill(const catalogue::LibraryNode& root) {
    m_rows.clear();
    m_rows.push_back({kRecentlyUsedRow});
    m_rows.push_back({std::u16string(base::kFavoritesFolderName)});
    for (const auto& gallery : root.folders)
        if (gallery->name != base::kFavoritesFolderName)
            m_rows.push_back({gallery->name});
    m_list.SetItemCount(RowCount());
    m_list.Invalidate();
}

void CategoryPane::UpdateBadges(const catalogue::LibraryNode& root,
                                const catalogue::GalleryCatalogue& catalogue,
                                const std::filesystem::path& dataFolder) {
    for (int row = ui::kFirstGalleryRow; row < RowCount(); ++row) {
        const catalogue::CategoryBadge badge =
            catalogue::BadgeOf(root, catalogue, dataFolder, m_rows[row].text);
        if (badge == m_rows[row].badge)
            continue;
        m_rows[row].badge = badge;
        m_list.RedrawItems(row, row);
    }
}

int CategoryPane::RowOf(std::u16string_view name) const {
    for (int row = 0; row < RowCount(); ++row)
        if (m_rows[row].text == name)
            return row;
    return -1;
}

std::u16string CategoryPane::RowText(int row) const {
    return row >= 0 && row < RowCount() ? m_rows[row].text : std::u16string();
}

catalogue::CategoryBadge CategoryPane::BadgeOf(int row) const {
    return row >= 0 && row < RowCount() ? m_rows[row].badge : catalogue::CategoryBadge::None;
}

void CategoryPane::Select(int row) {
    m_list.SetSelectedItem(row);
    m_list.EnsureVisible(row);
}

void CategoryPane::DrawRow(const platform::DrawItemInfo& item) {
    if (!item.canvas || item.item < 0 || item.item >= RowCount())
        return;
    const Row& row = m_rows[item.item];
    ui::PaintCategoryRow(*item.canvas, item.rect, item.item, row.text, static_cast<int>(row.badge),
                         item.selected, m_list.HoverRow() == item.item);
}

void CategoryPane::ShowManageButton(bool shown) {
    shown ? m_manage.Show() : m_manage.Hide();
}
