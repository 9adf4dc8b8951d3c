#include "ui/controls/CSelClassDlg.h"
#include "ui/controls/ButtonLook.h"

#include <algorithm>

#include "base/Scale.h"
#include "catalogue/ShownSelection.h"
#include "platform/Canvas.h"
#include "ui/controls/CatalogueSource.h"
#include "ui/controls/PopTipLayout.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"
#include "ui/skin/SpriteCells.h"

namespace {

using platform::Rect;
using platform::Rgb;
using platform::TextFlags;

constexpr int kLargeAccepting = 53;
constexpr int kLink = 54;

constexpr platform::Color kText = Rgb(51, 51, 51);
constexpr platform::Color kGreyText = Rgb(153, 153, 153);

int Px(int units) {
    return base::Px(float(units));
}

// A rectangle of width x height units at (x, y) units.
Rect UnitRect(int x, int y, int width, int height) {
    return platform::RectOfSize({Px(x), Px(y)}, {Px(width), Px(height)});
}

Rect UnitEdges(int left, int top, int right, int bottom) {
    return {Px(left), Px(top), Px(right), Px(bottom)};
}

constexpr TextFlags kLineFlags = TextFlags::SingleLine | TextFlags::VCenter;

} // namespace

CSelClassDlg::CSelClassDlg(CatalogueSource& source, std::filesystem::path dataFolder,
                           const base::Clock& clock)
    : platform::Dialog(platform::WindowStyle::Popup), m_source(source),
      m_dataFolder(std::move(dataFolder)), m_galleries(clock) {}

CSelClassDlg::~CSelClassDlg() {
    Destroy();
}

const platform::MessageTable<CSelClassDlg>& CSelClassDlg::Messages() {
    static const auto table =
        platform::MessageTable<CSelClassDlg>()
            .OnCommand(kCloseBox, &CSelClassDlg::OnCloseBox)
            .OnCommand(kDone, &CSelClassDlg::OnDone)
            .OnCommand(kClear, &CSelClassDlg::OnClear)
            .On(CGalleryTypeDlg::kMsgTileToggled, &CSelClassDlg::OnTileToggled)
            .On(platform::kMsgVScroll, &CSelClassDlg::OnVScroll);
    return table;
}

bool CSelClassDlg::OnInitDialog() {
    MoveWindow(UnitRect(0, 0, 980, 710));
    SetWindowText(u"图库管理");
    m_close.Create(u"", UnitRect(980 - 24, 7, 16, 16), this, kCloseBox);
    m_close.SetKind(ui::kCloseBoxKind);
    m_close.SetSprite(ui::kCloseBoxSprite);
    m_done.Create(u"完成", {}, this, kDone);
    m_done.SetKind(kLargeAccepting);
    m_clear.Create(u"清空选择", UnitRect(893, 65, 60, 15), this, kClear);
    m_clear.SetKind(kLink);
    m_scrollBar.Create(this, {});
    m_scrollBar.SetFocus();

    m_galleries.SetSelection(catalogue::ShownSelection::Read(m_dataFolder));
    m_galleries.Create(this, UnitRect(1, 89, 960, 540));
    const catalogue::GalleryCatalogue& catalogue = m_source.Catalogue();
    m_galleries.BuildTiles(catalogue);
    SetFailureMode(!catalogue.IsLoaded());
    Layout();
    return true;
}

void CSelClassDlg::OnCatalogueChanged() {
    if (!IsCreated())
        return;
    const catalogue::GalleryCatalogue& catalogue = m_source.Catalogue();
    m_galleries.BuildTiles(catalogue);
    SetFailureMode(!catalogue.IsLoaded());
    Layout();
    Invalidate();
}

void CSelClassDlg::SetFailureMode(bool failure) {
    m_failure = failure;
    m_done.SetWindowText(failure ? u"重新加载" : u"完成");
    // Without tiles there is nothing to clear.
    if (failure) {
        m_galleries.Hide();
        m_clear.Hide();
    } else {
        m_galleries.Show();
        m_clear.Show();
    }
}

void CSelClassDlg::Layout() {
    Rect client = ClientRect();
    int buttonLeft = Px(820) / 2;
    int buttonTop = Px(m_failure ? 381 : 653);
    m_done.MoveWindow(platform::RectOfSize({buttonLeft, buttonTop}, {Px(160), Px(36)}));
    m_galleries.MoveWindow(UnitRect(1, 89, 960, 540));
    m_scrollBar.MoveWindow(platform::RectOfSize({client.right - Px(17), Px(99)}, {Px(6), Px(540)}));
    UpdateScrollBar();
}

// The bar shows while the content is taller than the window less 10 units and there is room
// to scroll; the tiles follow the bar's position, which stays within the new range.
void CSelClassDlg::UpdateScrollBar() {
    int content = m_galleries.ContentHeight();
    int visible = m_galleries.ClientRect().Height();
    ScrollInfo info;
    info.mask = kScrollInfoRange | kScrollInfoPage | kScrollInfoPos;
    bool scrolls = !m_failure && content > visible - Px(10) && content > visible;
    if (scrolls) {
        info.max = content - visible;
        info.page = unsigned(visible);
        info.pos = std::clamp(m_galleries.ScrollOffset(), 0, info.max);
    }
    m_scrollBar.SetScrollData(info);
    // The bar shows and hides itself only while the dialog is on screen; before the dialog is
    // first shown it has to be told.
    if (scrolls)
        m_scrollBar.Show();
    else
        m_scrollBar.Hide();
    m_galleries.SetScrollOffset(info.pos);
    m_lastPos = info.pos;
}

platform::LResult CSelClassDlg::OnVScroll(platform::WParam wparam, platform::LParam) {
    const ui::ScrollRange& range = m_scrollBar.Range();
    int pos = std::clamp(m_scrollBar.GetPos(), range.min, std::max(range.min, range.max));
    // The bar's line steps may overshoot an end; the content never does.
    if (pos != m_scrollBar.GetPos()) {
        ScrollInfo info;
        info.mask = kScrollInfoPos;
        info.pos = pos;
        m_scrollBar.SetScrollData(info);
    }
    auto code = ui::ScrollCode(wparam);
    // The end of a drag always brings the tiles to where the thumb was let go.
    FollowScroll(pos, code == ui::ScrollCode::ThumbTrack, code == ui::ScrollCode::ThumbPosition);
    return 0;
}

void CSelClassDlg::OnMouseWheel(int delta, platform::Point) {
    if (m_failure || !m_scrollBar.Model().IsShown() || delta == 0)
        return;
    int notches = delta / 120;
    if (notches == 0)
        notches = delta > 0 ? 1 : -1;
    const ui::ScrollRange& range = m_scrollBar.Range();
    int pos = ui::WheelScrollPos(m_scrollBar.GetPos(), notches, range.min, range.max);
    if (pos == m_scrollBar.GetPos())
        return;
    ScrollInfo info;
    info.mask = kScrollInfoPos;
    info.pos = pos;
    m_scrollBar.SetScrollData(info);
    FollowScroll(pos, false, false);
}

void CSelClassDlg::FollowScroll(int pos, bool dragging, bool force) {
    const ui::ScrollRange& range = m_scrollBar.Range();
    bool follow = force ? pos != m_lastPos
                        : ui::ContentFollowsScroll(m_lastPos, pos, range.min, range.max, dragging);
    if (!follow)
        return;
    m_galleries.SetScrollOffset(pos);
    m_lastPos = pos;
    Invalidate();
}

void CSelClassDlg::OnDone() {
    if (m_failure) {
        m_source.ReloadCatalogue();
        return;
    }
    // A choice that could not be written keeps the dialog open: 1 means "Show.xml" holds it.
    if (m_galleries.Selection().Save(m_dataFolder))
        EndDialog(platform::kIdOk);
}

void CSelClassDlg::OnClear() {
    m_galleries.ClearSelection();
}

void CSelClassDlg::OnLButtonDown(platform::Point point) {
    m_drag.Begin(point);
}

void CSelClassDlg::OnMouseMove(platform::Point point) {
    m_drag.Move(point);
}

void CSelClassDlg::OnLButtonUp(platform::Point) {
    m_drag.End();
}

void CSelClassDlg::OnPaint(platform::Canvas& canvas) {
    Rect client = ClientRect();
    canvas.FillRect(client, Rgb(255, 255, 255));
    canvas.FrameRect(client, Rgb(136, 136, 136));
    canvas.FillRect({1, 1, client.right - 1, Px(29) + 1}, Rgb(242, 243, 245));
    if (m_failure)
        PaintFailure(canvas);
    else
        PaintTitles(canvas);
}

void CSelClassDlg::PaintFailure(platform::Canvas& canvas) {
    Rect client = ClientRect();
    const skin::SpriteCell* cell = skin::FindCell(skin::SpriteId::GalleriesFailed);
    if (cell) {
        auto sprite = [](int units) { return base::SpritePx(float(units)); };
        Rect source{sprite(cell->x), sprite(cell->y), sprite(cell->x + cell->size),
                    sprite(cell->y + cell->size)};
        int size = Px(cell->size);
        canvas.DrawImage(ui::SpriteSheet(),
                         platform::RectOfSize({(client.Width() - size) / 2, Px(265)}, {size, size}),
                         source);
    }
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(kGreyText);
    canvas.DrawText(u"图库获取失败，请先检查网络", {0, Px(333), client.right, Px(373)},
                    kLineFlags | TextFlags::Center);
}

void CSelClassDlg::PaintTitles(platform::Canvas& canvas) {
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(kText);
    canvas.DrawText(u"图库管理", UnitEdges(8, 6, 104, 26), kLineFlags | TextFlags::EndEllipsis);

    const std::u16string_view heading = u"选择图库";
    canvas.SetFont(ui::FontLargeBold());
    int headingWidth = canvas.MeasureText(heading).cx;
    canvas.DrawText(heading, UnitEdges(40, 49, 980, 89), kLineFlags);
    canvas.SetFont(ui::FontMedium());
    canvas.SetTextColor(kGreyText);
    canvas.DrawText(u"（点击添加/删减图库）", {Px(40) + headingWidth, Px(50), Px(980), Px(90)},
                    kLineFlags);

    int accent = Px(4);
    canvas.FillRect({Px(31) - accent / 2, Px(61), Px(31) - accent / 2 + accent, Px(77)},
                    Rgb(41, 117, 230));
}
