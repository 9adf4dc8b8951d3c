#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/CategoryBadge.h"
#include "platform/ListView.h"
#include "ui/controls/CClassListCtrl.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"

namespace catalogue {
class GalleryCatalogue;
struct LibraryNode;
} // namespace catalogue

// The category list at the left of the main window with its "管理图库" button: the rows
// "最近使用", "我的收藏" and one per shown gallery, each gallery row with its badge.
class CategoryPane {
public:
    // The category list's and the manage button's ids.
    static constexpr unsigned kListId = 1008;
    static constexpr unsigned kManageId = 2002;

    void Create(platform::Window& parent, const ui::MainLayout& layout);

    // Refills the rows from the tree: the two fixed rows, then each gallery of the root in order.
    void Fill(const catalogue::LibraryNode& root);
    // Recomputes every gallery row's badge; a row is redrawn only when its badge changed.
    void UpdateBadges(const catalogue::LibraryNode& root,
                      const catalogue::GalleryCatalogue& catalogue,
                      const std::filesystem::path& dataFolder);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The row whose text is name; -1 when none.
    int RowOf(std::u16string_view name) const;
    // The row's text; empty outside the rows.
    std::u16string RowText(int row) const;
    catalogue::CategoryBadge BadgeOf(int row) const;

    // Selects row visibly and scrolls it into view.
    void Select(int row);
    int SelectedRow() const { return m_list.SelectedItem(); }
    // Draws one row for the list, which asks its parent for every row.
    void DrawRow(const platform::DrawItemInfo& item);

    void ShowManageButton(bool shown);
    CClassListCtrl& List() { return m_list; }

private:
    struct Row {
        std::u16string text;
        catalogue::CategoryBadge badge = catalogue::CategoryBadge::None;
    };

    CClassListCtrl m_list;
    CSkinButton m_manage;
    std::vector<Row> m_rows;
};
