#include "ui/controls/CScrolledListView.h"

#include <algorithm>

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "ui/controls/CScrollBarEx.h"

namespace {
constexpr int kBarUnits = 6;
constexpr platform::Color kTrack = platform::Rgb(242, 243, 245);
constexpr platform::Color kThumb = platform::Rgb(193, 193, 194);
} // namespace

CScrolledListView::CScrolledListView() = default;

CScrolledListView::~CScrolledListView() {
    Destroy();
}

int CScrolledListView::BarWidth() {
    return std::max(kBarUnits, base::Px(kBarUnits));
}

ui::ListBar CScrolledListView::VerticalBar() const {
    const platform::ListLayout& layout = Layout();
    return ui::ComputeListBar(layout.client, layout.ContentHeight(), layout.scrollY, BarWidth());
}

void CScrolledListView::AttachSkin(CScrollBarEx* skin) {
    m_skin = skin;
    FollowSkin();
}

void CScrolledListView::FollowSkin() {
    if (m_skin)
        m_skin->Follow();
}

bool CScrolledListView::OnBar(platform::Point point) const {
    ui::ListBar bar = VerticalBar();
    return bar.visible && bar.rect.Contains(point);
}

int CScrolledListView::LineStep() const {
    const platform::ListLayout& layout = Layout();
    return layout.mode == platform::ListMode::Report ? layout.rowHeight
                                                     : std::max(layout.spacing.cy / 4, 1);
}

bool CScrolledListView::BarMouseDown(platform::Point point) {
    if (!OnBar(point))
        return false;
    ui::ListBar bar = VerticalBar();
    int y = point.y - bar.rect.top;
    int width = bar.rect.Width();
    SetCapture();
    m_repeat = BarStep::None;
    m_pointerY = y;
    if (y >= bar.thumbTop && y < bar.thumbBottom && y >= width && y < bar.rect.Height() - width) {
        m_dragging = true;
        m_dragOffset = y - bar.thumbTop;
        return true;
    }
    BarStep step = y < width                        ? BarStep::LineUp
                   : y >= bar.rect.Height() - width ? BarStep::LineDown
                   : y < bar.thumbTop               ? BarStep::PageUp
                                                    : BarStep::PageDown;
    RunStep(step);
    m_repeat = step;
    SetTimer(kRepeatTimer, kRepeatDelayMs);
    return true;
}

bool CScrolledListView::RunStep(BarStep step) {
    ui::ListBar bar = VerticalBar();
    int page = std::max(ClientRect().Height() - LineStep(), LineStep());
    switch (step) {
    case BarStep::LineUp:
        SetScrollPos(ScrollPos() - LineStep());
        return true;
    case BarStep::LineDown:
        SetScrollPos(ScrollPos() + LineStep());
        return true;
    case BarStep::PageUp:
        if (m_pointerY >= bar.thumbTop)
            return false;
        SetScrollPos(ScrollPos() - page);
        return true;
    case BarStep::PageDown:
        if (m_pointerY < bar.thumbBottom)
            return false;
        SetScrollPos(ScrollPos() + page);
        return true;
    case BarStep::None:
        break;
    }
    return false;
}

void CScrolledListView::OnTimer(unsigned id) {
    if (id != kRepeatTimer)
        return;
    if (m_repeat == BarStep::None || !RunStep(m_repeat)) {
        KillTimer(kRepeatTimer);
        return;
    }
    SetTimer(kRepeatTimer, kRepeatMs);
}

bool CScrolledListView::BarMouseMove(platform::Point point) {
    ui::ListBar bar = VerticalBar();
    if (m_repeat != BarStep::None) {
        m_pointerY = point.y - bar.rect.top;
        return true;
    }
    if (!m_dragging)
        return false;
    const platform::ListLayout& layout = Layout();
    SetScrollPos(ui::ScrollForThumbTop(bar, layout.ContentHeight(), layout.client.cy,
                                       point.y - bar.rect.top - m_dragOffset));
    return true;
}

bool CScrolledListView::BarMouseUp() {
    if (!m_dragging && m_repeat == BarStep::None)
        return false;
    m_dragging = false;
    m_repeat = BarStep::None;
    KillTimer(kRepeatTimer);
    ReleaseCapture();
    return true;
}

void CScrolledListView::OnPaint(platform::Canvas& canvas) {
    platform::ListView::OnPaint(canvas);
    ui::ListBar bar = VerticalBar();
    if (bar.visible) {
        // The plain bar under the skin; it shows only where no skin is attached.
        canvas.FillRect(bar.rect, kTrack);
        canvas.FillRect({bar.rect.left, bar.thumbTop, bar.rect.right, bar.thumbBottom}, kThumb);
    }
    FollowSkin();
}

void CScrolledListView::OnSize(platform::Size size) {
    platform::ListView::OnSize(size);
    FollowSkin();
}

void CScrolledListView::OnShowWindow(bool shown) {
    if (m_skin && !shown)
        m_skin->Hide();
    else
        FollowSkin();
}

void CScrolledListView::OnLButtonDown(platform::Point point) {
    if (!BarMouseDown(point))
        platform::ListView::OnLButtonDown(point);
}

void CScrolledListView::OnLButtonUp(platform::Point point) {
    if (!BarMouseUp())
        platform::ListView::OnLButtonUp(point);
}

void CScrolledListView::OnMouseMove(platform::Point point) {
    if (!BarMouseMove(point))
        platform::ListView::OnMouseMove(point);
}

void CScrolledListView::OnScrollChanged() {
    FollowSkin();
}
