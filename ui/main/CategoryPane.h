#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/CategoryBadge.h"
#include "platform/ListView.h"
#include "ui/controls/CClassListCtrl.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/CatalogueSource.h"
#include "ui/main/MainLayout.h"
#include "ui/main/PaneContext.h"

class CSelClassDlg;

namespace catalogue {
class GalleryCatalogue;
struct LibraryNode;
} // namespace catalogue

// The category list at the left of the main window with its "管理图库" button: the rows
// "最近使用", "我的收藏" and one per shown gallery, each gallery row with its badge.
class CategoryPane {
public:
    // What adding a gallery to the shown ones came to.
    enum class Added {
        AlreadyShown, // it was shown already: open it
        Added,        // it was added: the tree is to be loaded again
        Not,          // refused, or the user did not make room
    };

    // context and catalogue must outlive the pane.
    void Create(const ui::PaneContext& context, const ui::MainLayout& layout,
                CatalogueSource& catalogue);

    // "管理图库" (2002): runs the gallery selection, then asks the window to resync its rows.
    void OnManage();
    // Runs the gallery selection modally; true when the user confirmed it.
    bool RunGallerySelection();
    // The catalogue was read again: an open gallery selection shows it.
    void OnCatalogueChanged();
    // Adds gallery name to the shown ones. At the limit the user is asked to make room in the
    // gallery selection, and the gallery is then added once more.
    Added AddShownGallery(const std::u16string& name);

    // Refills the rows from the tree: the two fixed rows, then each gallery of the root in order.
    void Fill(const catalogue::LibraryNode& root);
    // Recomputes every gallery row's badge; a row is redrawn only when its badge changed.
    void UpdateBadges(const catalogue::LibraryNode& root);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // Every row's text, in order.
    std::vector<std::u16string> Rows() const;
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
    bool AskToMakeRoom();

    struct Row {
        std::u16string text;
        catalogue::CategoryBadge badge = catalogue::CategoryBadge::None;
    };

    const ui::PaneContext* m_context = nullptr;
    CatalogueSource* m_catalogue = nullptr;
    CSelClassDlg* m_selection = nullptr; // the gallery selection while it runs
    CClassListCtrl m_list;
    CSkinButton m_manage;
    std::vector<Row> m_rows;
};
