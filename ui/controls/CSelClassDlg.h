#pragma once

#include <filesystem>

#include "platform/Dialog.h"
#include "platform/MessageTable.h"
#include "ui/controls/CGalleryTypeDlg.h"
#include "ui/controls/CScrollBarRv.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/WindowDrag.h"

class CatalogueSource;

namespace base {
class Clock;
}

// The gallery selection ("图库管理"): every gallery of the catalogue as a tile under its type,
// the user's choice of galleries to show, and "完成", which writes that choice in the order of
// choice to "Show.xml" in the data folder. DoModal answers 1 once "Show.xml" is written and 2
// when the close box (or Escape) discarded the choice. While the catalogue is not loaded the
// dialog shows the failure picture and offers "重新加载" instead.
class CSelClassDlg : public platform::Dialog {
public:
    enum : unsigned { kCloseBox = 1000, kDone = 999, kClear = 998 };

    CSelClassDlg(CatalogueSource& source, std::filesystem::path dataFolder,
                 const base::Clock& clock);
    ~CSelClassDlg() override;

    // The owner's catalogue has been loaded again: rebuilds the tiles and, once the catalogue is
    // loaded, leaves the failure mode. Nothing while the dialog is not open. GUI thread only: a
    // worker that fetched the catalogue posts to the owner, which calls this.
    void OnCatalogueChanged();

    bool IsFailureMode() const { return m_failure; }
    CGalleryTypeDlg& Galleries() { return m_galleries; }
    CScrollBarRv& ScrollBar() { return m_scrollBar; }

    VELMORA_MESSAGE_TABLE(CSelClassDlg, platform::Dialog);

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::Canvas& canvas) override;
    // Enter does not end the dialog: only "完成" writes the choice and answers 1.
    void OnOK() override {}
    void OnCancel() override { EndDialog(platform::kIdCancel); }
    void OnMouseWheel(int delta, platform::Point point) override;
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;

private:
    void OnDone();
    void OnClear();
    void OnCloseBox() { EndDialog(platform::kIdCancel); }
    platform::LResult OnTileToggled(platform::WParam, platform::LParam) { return 0; }
    platform::LResult OnVScroll(platform::WParam wparam, platform::LParam lparam);

    void SetFailureMode(bool failure);
    void Layout();
    void UpdateScrollBar();
    // Scrolls the tiles to pos when the rule of ui::ContentFollowsScroll (or force) says so.
    void FollowScroll(int pos, bool dragging, bool force);
    void PaintTitles(platform::Canvas& canvas);
    void PaintFailure(platform::Canvas& canvas);

    CatalogueSource& m_source;
    std::filesystem::path m_dataFolder;
    bool m_failure = false;
    CSkinButton m_close;
    CSkinButton m_done;
    CSkinButton m_clear;
    CScrollBarRv m_scrollBar;
    CGalleryTypeDlg m_galleries;
    int m_lastPos = 0;
    ui::WindowDrag m_drag{*this}; // pressing on the body moves the dialog
};
