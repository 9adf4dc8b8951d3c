#include "platform/ListView.h"

#include <algorithm>

#include "platform/Canvas.h"

namespace platform {

namespace {
constexpr Color kHighlight = Rgb(0, 120, 215);
constexpr Color kText = Rgb(0, 0, 0);
constexpr Color kHighlightText = Rgb(255, 255, 255);
} // namespace

ListView::ListView() = default;

ListView::~ListView() {
    Destroy();
}

bool ListView::Create(Window* parent, const Rect& rect, unsigned id, const ListOptions& options,
                      WindowStyle style) {
    m_layout.mode = options.mode;
    m_ownerDraw = options.ownerDraw;
    return Window::Create(parent, rect, style | WindowStyle::Child, id);
}

void ListView::SetItemCount(int count) {
    m_layout.count = std::max(count, 0);
    if (m_selected >= m_layout.count)
        SetSelectedItem(-1);
    SetScrollPos(m_layout.scrollY);
    Invalidate();
}

void ListView::SetRowHeight(int height) {
    m_layout.rowHeight = std::max(height, 1);
    Invalidate();
}

void ListView::SetIconSpacing(Size spacing) {
    m_layout.spacing = spacing;
    Invalidate();
}

void ListView::SetIconSize(Size size) {
    m_layout.iconSize = size;
    Invalidate();
}

void ListView::SetFont(const Font& font) {
    m_font = font;
    m_layout.labelHeight = MeasureText(font, u"画").cy + 2;
    Invalidate();
}

void ListView::SetBackgroundColor(Color color) {
    m_background = color;
    Invalidate();
}

void ListView::SetImageCount(int count) {
    m_images.assign(std::size_t(std::max(count, 0)), Image());
    Invalidate();
}

bool ListView::SetImage(int index, const Image& image) {
    if (index < 0 || index >= ImageCount())
        return false;
    m_images[std::size_t(index)] = image;
    return true;
}

const Image& ListView::GetImage(int index) const {
    static const Image kNone;
    return index >= 0 && index < ImageCount() ? m_images[std::size_t(index)] : kNone;
}

const ListLayout& ListView::Layout() const {
    Rect client = ClientRect();
    m_layout.client = {client.Width(), client.Height()};
    return m_layout;
}

int ListView::HitTest(Point p, ListHitPart* part) const {
    return Layout().HitTest(p, part);
}

void ListView::SetSelectedItem(int index) {
    if (index < 0 || index >= m_layout.count)
        index = -1;
    if (index == m_selected)
        return;
    int old = m_selected;
    m_selected = index;
    Invalidate(ItemRect(old));
    Invalidate(ItemRect(index));
    OnSelectionChanged(old, index);
}

void ListView::RedrawItems(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, m_layout.count - 1);
    for (int i = first; i <= last; ++i)
        Invalidate(ItemRect(i));
}

void ListView::EnsureVisible(int index) {
    SetScrollPos(Layout().ScrollToShow(index));
}

void ListView::SetScrollPos(int pos) {
    pos = std::clamp(pos, 0, Layout().MaxScroll());
    if (pos == m_layout.scrollY)
        return;
    m_layout.scrollY = pos;
    Invalidate();
    OnScrollChanged();
}

void ListView::OnPaint(Canvas& canvas) {
    canvas.FillRect(ClientRect(), m_background);
    int first = 0, last = -1;
    Layout().VisibleRange(first, last);
    if (first > last)
        return;
    OnRowsAboutToShow(first, last);
    canvas.SetFont(m_font);
    for (int i = first; i <= last && i < m_layout.count; ++i) {
        bool selected = i == m_selected;
        if (m_ownerDraw && Parent()) {
            DrawItemInfo info{Id(), Handle(), i, ItemRect(i), selected, HasFocus(), &canvas};
            SendMessage(Parent()->Handle(), kMsgDrawItem, Id(), LParam(&info));
            canvas.SetFont(m_font); // the owner may have changed it
        } else {
            DrawItemDefault(canvas, i, selected);
        }
        OnItemPainted(canvas, i, selected);
    }
}

void ListView::DrawItemDefault(Canvas& canvas, int index, bool selected) {
    std::u16string text = GetItemText(index);
    const Image& image = GetImage(GetItemImage(index));
    Rect label = LabelRect(index);
    if (m_layout.mode == ListMode::LargeIcon) {
        Rect icon = IconRect(index);
        canvas.DrawImage(image, icon);
        if (selected)
            canvas.BlendRect(icon, kHighlight, 96);
    }
    if (selected)
        canvas.FillRect(label, kHighlight);
    canvas.SetTextColor(selected ? kHighlightText : kText);
    TextFlags flags = TextFlags::SingleLine | TextFlags::EndEllipsis;
    if (m_layout.mode == ListMode::LargeIcon)
        canvas.DrawText(text, label, flags | TextFlags::Center | TextFlags::VCenter);
    else
        canvas.DrawText(text, {label.left + 4, label.top, label.right, label.bottom},
                        flags | TextFlags::VCenter);
}

void ListView::OnSize(Size) {
    SetScrollPos(m_layout.scrollY);
}

void ListView::OnLButtonDown(Point p) {
    SetFocus();
    SetSelectedItem(HitTest(p));
}

void ListView::OnRButtonDown(Point p) {
    int index = HitTest(p);
    if (index >= 0)
        SetSelectedItem(index);
}

int ListView::ScrollStep() const {
    return m_layout.mode == ListMode::Report ? 3 * m_layout.rowHeight : m_layout.spacing.cy;
}

void ListView::OnMouseWheel(int delta, Point) {
    SetScrollPos(m_layout.scrollY - delta * ScrollStep() / 120);
}

void ListView::OnKeyDown(int key, Modifiers) {
    if (m_layout.count <= 0)
        return;
    int columns = Layout().Columns();
    int current = m_selected;
    int target = current;
    switch (key) {
    case kKeyUp:
        target = current - columns;
        break;
    case kKeyDown:
        target = current < 0 ? 0 : current + columns;
        break;
    case kKeyLeft:
        target = m_layout.mode == ListMode::LargeIcon ? current - 1 : current;
        break;
    case kKeyRight:
        target = m_layout.mode == ListMode::LargeIcon ? current + 1 : current;
        break;
    case kKeyHome:
        target = 0;
        break;
    case kKeyEnd:
        target = m_layout.count - 1;
        break;
    case kKeyPrior:
    case kKeyNext: {
        // A page is the rows that fit in the view, at least one; the move stops at either end.
        const int rowHeight =
            m_layout.mode == ListMode::Report ? m_layout.rowHeight : m_layout.spacing.cy;
        const int step = columns * std::max(1, m_layout.client.cy / std::max(1, rowHeight));
        target = current < 0 ? 0 : current + (key == kKeyNext ? step : -step);
        target = std::clamp(target, 0, m_layout.count - 1);
        break;
    }
    default:
        return;
    }
    if (target < 0 || target >= m_layout.count || target == current)
        return;
    SetSelectedItem(target);
    EnsureVisible(target);
}

} // namespace platform
