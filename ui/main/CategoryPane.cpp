#include "ui/main/CategoryPane.h"

#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/Scale.h"
#include "base/TextConvert.h"
#include "catalogue/GalleryCatalogue.h"
#include "catalogue/LibraryNode.h"
#include "catalogue/ShownGalleries.h"
#include "platform/Canvas.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/CSelClassDlg.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/MainIds.h"
#include "ui/main/MainPainter.h"
#include "ui/main/ViewState.h"

namespace {

constexpr char16_t kRecentlyUsedRow[] = u"最近使用";
constexpr int kRowHeightUnits = 29;
constexpr int kManageKind = 12;
const platform::Rect kManageSprite{320, 88, 336, 104};

} // namespace

void CategoryPane::Create(const ui::PaneContext& context, const ui::MainLayout& layout,
                          CatalogueSource& catalogue) {
    m_context = &context;
    m_catalogue = &catalogue;
    platform::Window& parent = context.window;
    m_list.Create(&parent, layout.categoryList, ui::ids::kCategoryList);
    m_list.SetFont(ui::FontNormal());
    m_list.SetRowHeight(base::Px(kRowHeightUnits));
    m_manage.Create(u"管理图库", layout.manageGalleries, &parent, ui::ids::kManageGalleries);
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

void CategoryPane::OnManage() {
    RunGallerySelection();
    platform::SendMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::ids::kEventResync, 0);
}

bool CategoryPane::RunGallerySelection() {
    CSelClassDlg selection(*m_catalogue, m_context->dataFolder, m_context->clock);
    m_selection = &selection;
    const int result = selection.DoModal(&m_context->window);
    m_selection = nullptr;
    return result == platform::kIdOk;
}

void CategoryPane::OnCatalogueChanged() {
    if (m_selection)
        m_selection->OnCatalogueChanged();
}

CategoryPane::Added CategoryPane::AddShownGallery(const std::u16string& name) {
    for (int pass = 0; pass < 2; ++pass) {
        switch (catalogue::AddShownGallery(m_context->dataFolder, name)) {
        case catalogue::AddShownResult::AlreadyShown:
            return Added::AlreadyShown;
        case catalogue::AddShownResult::Added:
            return Added::Added;
        case catalogue::AddShownResult::Refused:
            base::DebugOutput(u"gallery not shown: " + name);
            return Added::Not;
        case catalogue::AddShownResult::LimitReached:
            if (pass > 0 || !AskToMakeRoom())
                return Added::Not;
            break;
        }
    }
    return Added::Not;
}

// At the limit of shown galleries: "去管理" opens the gallery selection, and a confirmed
// selection resyncs the rows before the gallery is added again.
bool CategoryPane::AskToMakeRoom() {
    CPopTipDlg limit;
    const std::u16string count = base::Utf8ToUtf16(std::to_string(catalogue::kMaxShownGalleries));
    limit.Setup(u"Velmora", true, true, u"最多可添加" + count + u"个分类", u"", u"去管理", u"取消");
    if (limit.DoModal(&m_context->window) != 1)
        return false;
    if (RunGallerySelection())
        platform::SendMessage(m_context->window.Handle(), ui::kMsgViewEvent, ui::ids::kEventResync,
                              0);
    return true;
}

void CategoryPane::UpdateBadges(const catalogue::LibraryNode& root) {
    for (int row = ui::kFirstGalleryRow; row < RowCount(); ++row) {
        const catalogue::CategoryBadge badge = catalogue::BadgeOf(
            root, m_catalogue->Catalogue(), m_context->dataFolder, m_rows[row].text);
        if (badge == m_rows[row].badge)
            continue;
        m_rows[row].badge = badge;
        m_list.RedrawItems(row, row);
    }
}

std::vector<std::u16string> CategoryPane::Rows() const {
    std::vector<std::u16string> rows;
    for (const Row& row : m_rows)
        rows.push_back(row.text);
    return rows;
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
