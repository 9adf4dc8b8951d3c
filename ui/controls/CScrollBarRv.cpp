#include "ui/controls/CScrollBarRv.h"

#include "base/Scale.h"
#include "platform/Canvas.h"

namespace {

using platform::Rgb;
using ui::ScrollBarPart;
using ui::ScrollCode;

constexpr platform::Color kThumb = Rgb(175, 175, 175);
constexpr platform::Color kThumbLit = Rgb(200, 200, 200);

enum RepeatTimer : unsigned { kLineUp = 2, kLineDown = 3, kPageUp = 4, kPageDown = 5 };
// The repeat starts with this tick: holding the button steps once at once, then from here on.
constexpr int kFirstRepeatTick = 6;

} // namespace

CScrollBarRv::CScrollBarRv() : m_model(base::ScaleFactor()), m_thumbColor(kThumb) {}

CScrollBarRv::~CScrollBarRv() {
    Destroy();
}

bool CScrollBarRv::Create(platform::Window* owner, const platform::Rect& rect, bool horizontal) {
    m_horizontal = horizontal;
    m_model = ui::ScrollBarRvModel(base::ScaleFactor());
    if (!platform::Window::Create(
            owner, rect, platform::WindowStyle::Child | platform::WindowStyle::Visible, kControlId))
        return false;
    Relayout();
    return true;
}

void CScrollBarRv::SetScrollData(const ScrollInfo& info) {
    ui::ScrollRange range = m_model.Range();
    if (info.mask & kScrollInfoRange) {
        range.min = info.min;
        range.max = info.max;
    }
    if (info.mask & kScrollInfoPage)
        range.page = int(info.page);
    if (info.mask & kScrollInfoPos)
        range.pos = info.pos;
    m_model.SetRange(range);
    Relayout();
}

void CScrollBarRv::OnSize(platform::Size) {
    Relayout();
}

void CScrollBarRv::Relayout() {
    platform::Rect client = ClientRect();
    if (m_horizontal)
        m_model.SetSize(client.Width(), client.Height());
    else
        m_model.SetSize(client.Height(), client.Width());
    if (!IsCreated())
        return;
    // Shown or hidden by the model whatever the window reports now: a bar whose parent is not
    // shown yet reports itself invisible, and must still be hidden when it has nothing to scroll.
    m_model.IsShown() ? Show() : Hide();
    Invalidate();
}

void CScrollBarRv::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    canvas.FillRect(client, Rgb(255, 255, 255));
    platform::Rect thumb = ThumbInWindow();
    if (thumb.IsEmpty())
        return;
    int corner = base::Px(10);
    canvas.RoundRect(thumb, {corner, corner}, m_thumbColor, m_thumbColor);
}

void CScrollBarRv::Post(ScrollCode code) {
    if (Parent())
        platform::PostMessage(Parent()->Handle(),
                              m_horizontal ? platform::kMsgHScroll : platform::kMsgVScroll,
                              platform::WParam(code), platform::LParam(Handle()));
}

void CScrollBarRv::Step(unsigned timer) {
    switch (timer) {
    case kLineUp:
        if (m_model.LineUp())
            Post(ScrollCode::LineUp);
        break;
    case kLineDown:
        if (m_model.LineDown())
            Post(ScrollCode::LineDown);
        break;
    case kPageUp:
        if (m_model.PageUp())
            Post(ScrollCode::PageUp);
        break;
    case kPageDown:
        if (m_model.PageDown())
            Post(ScrollCode::PageDown);
        break;
    default:
        return;
    }
    Invalidate();
}

void CScrollBarRv::OnLButtonDown(platform::Point point) {
    SetCapture();
    int along = Along(point);
    unsigned timer = 0;
    switch (m_model.HitTest(along)) {
    case ScrollBarPart::Thumb:
        m_dragging = true;
        m_dragOffset = along - (m_model.ThumbStart() + m_model.ThumbLength() / 2);
        SetThumbColor(kThumbLit);
        return;
    case ScrollBarPart::FirstArrow:
        timer = kLineUp;
        break;
    case ScrollBarPart::SecondArrow:
        timer = kLineDown;
        break;
    case ScrollBarPart::TrackBefore:
        timer = kPageUp;
        break;
    case ScrollBarPart::TrackAfter:
        timer = kPageDown;
        break;
    case ScrollBarPart::None:
        return;
    }
    Step(timer);
    m_repeatCount = 0;
    SetTimer(timer, kRepeatMs);
}

void CScrollBarRv::OnTimer(unsigned id) {
    if (id < kLineUp || id > kPageDown)
        return;
    if (++m_repeatCount >= kFirstRepeatTick)
        Step(id);
}

void CScrollBarRv::PostFromPointer(platform::Point point, ScrollCode code) {
    m_model.SetPos(m_model.PosFromPointer(Along(point) - m_dragOffset));
    Post(code);
    Invalidate();
}

void CScrollBarRv::OnMouseMove(platform::Point point) {
    int along = Along(point);
    ScrollBarPart part = m_model.HitTest(along);
    bool onArrow = part == ScrollBarPart::FirstArrow || part == ScrollBarPart::SecondArrow;
    SetCursor(onArrow ? platform::CursorKind::Hand : platform::CursorKind::Arrow);
    TrackMouseLeave();
    if (m_dragging) {
        PostFromPointer(point, ScrollCode::ThumbTrack);
        return;
    }
    SetThumbColor(part == ScrollBarPart::Thumb ? kThumbLit : kThumb);
}

void CScrollBarRv::OnLButtonUp(platform::Point point) {
    ReleaseCapture();
    StopRepeat();
    bool dragged = m_dragging;
    m_dragging = false;
    SetThumbColor(kThumb);
    if (dragged)
        PostFromPointer(point, ScrollCode::ThumbPosition);
    m_dragOffset = 0;
}

void CScrollBarRv::OnRButtonDown(platform::Point point) {
    switch (m_model.HitTest(Along(point))) {
    case ScrollBarPart::SecondArrow:
        m_model.SetPos(m_model.Range().max);
        Post(ScrollCode::Bottom);
        break;
    case ScrollBarPart::FirstArrow:
        m_model.SetPos(m_model.Range().min);
        Post(ScrollCode::Top);
        break;
    case ScrollBarPart::TrackBefore:
    case ScrollBarPart::TrackAfter:
        m_dragOffset = 0;
        PostFromPointer(point, ScrollCode::ThumbPosition);
        return;
    default:
        return;
    }
    Invalidate();
}

void CScrollBarRv::OnMouseLeave() {
    m_dragging = false;
    StopRepeat();
    SetThumbColor(kThumb);
    Invalidate();
}

void CScrollBarRv::StopRepeat() {
    for (unsigned id : {kLineUp, kLineDown, kPageUp, kPageDown})
        KillTimer(id);
    m_repeatCount = 0;
}

void CScrollBarRv::SetThumbColor(platform::Color color) {
    if (color == m_thumbColor)
        return;
    m_thumbColor = color;
    Invalidate(ThumbInWindow());
}

platform::Rect CScrollBarRv::ThumbInWindow() const {
    platform::Rect thumb = m_model.ThumbRect();
    if (!m_horizontal || thumb.IsEmpty())
        return thumb;
    return {thumb.top, 0, thumb.bottom, ClientRect().Height()};
}
