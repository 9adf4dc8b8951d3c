#include "platform/ComboBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/Canvas.h"
#include "platform/CanvasAccess.h"
#include "platform/WindowWidget.h"

namespace platform {

namespace {
constexpr int kMaxVisibleItems = 12;
} // namespace

// The drop-down part of a ComboBox: a pop-up that draws the items through the box and reports
// the pick. Qt closes it on a press outside.
class DropDownList : public QWidget {
public:
    explicit DropDownList(ComboBox& box) : QWidget(nullptr, Qt::Popup), m_box(box) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void Open() {
        m_first = 0;
        m_hot = m_box.GetCurSel();
        int rows = std::min(m_box.GetCount(), kMaxVisibleItems);
        Rect r = m_box.RectInParent();
        QPoint below(0, r.Height());
        QWidget* anchor = m_box.Widget();
        QPoint origin = anchor->parentWidget()->mapToGlobal(QPoint(r.left, r.top)) + below;
        setGeometry(origin.x(), origin.y(), std::max(r.Width(), 1), rows * m_box.ItemHeight());
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Canvas canvas = CanvasAccess::Make(painter);
        canvas.FillRect({0, 0, width(), height()}, Rgb(255, 255, 255));
        canvas.SetFont(m_box.GetFont());
        int h = m_box.ItemHeight();
        for (int i = m_first; i < m_box.GetCount() && (i - m_first) * h < height(); ++i) {
            int top = (i - m_first) * h;
            m_box.DrawItem(canvas, i, {0, top, width(), top + h}, i == m_hot);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        int index = IndexAt(event->position().toPoint().y());
        if (index != m_hot) {
            m_hot = index;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()))
            m_box.PickItem(IndexAt(event->position().toPoint().y()));
    }
    void wheelEvent(QWheelEvent* event) override {
        int last = std::max(0, m_box.GetCount() - kMaxVisibleItems);
        m_first = std::clamp(m_first - event->angleDelta().y() / 120, 0, last);
        update();
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up:
            m_hot = std::max(0, m_hot - 1);
            break;
        case Qt::Key_Down:
            m_hot = std::min(m_box.GetCount() - 1, m_hot + 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_box.PickItem(m_hot);
            return;
        case Qt::Key_Escape:
            hide();
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        m_first = std::clamp(m_first, m_hot - kMaxVisibleItems + 1, std::max(m_hot, 0));
        update();
    }

private:
    int IndexAt(int y) const {
        int index = m_first + y / std::max(m_box.ItemHeight(), 1);
        return y >= 0 && index < m_box.GetCount() ? index : -1;
    }

    ComboBox& m_box;
    int m_first = 0;
    int m_hot = -1;
};

struct ComboBox::Impl {
    std::unique_ptr<DropDownList> list;
};

ComboBox::ComboBox() : m_impl(std::make_unique<Impl>()) {}

ComboBox::~ComboBox() {
    Destroy();
}

bool ComboBox::Create(Window* parent, const Rect& rect, unsigned id, WindowStyle style) {
    return Window::Create(parent, rect, style | WindowStyle::Child, id);
}

int ComboBox::AddString(const std::u16string& text) {
    m_items.push_back(text);
    return int(m_items.size()) - 1;
}

void ComboBox::ResetContent() {
    ShowDropDown(false);
    m_items.clear();
    m_selected = -1;
}

std::u16string ComboBox::GetLBText(int index) const {
    return index >= 0 && index < GetCount() ? m_items[std::size_t(index)] : std::u16string();
}

void ComboBox::SetCurSel(int index) {
    m_selected = index >= 0 && index < GetCount() ? index : -1;
}

void ComboBox::SetItemHeight(int height) {
    m_itemHeight = std::max(height, 1);
}

void ComboBox::ShowDropDown(bool show) {
    if (!show) {
        if (m_impl->list)
            m_impl->list->hide();
        return;
    }
    if (!IsCreated() || GetCount() == 0)
        return;
    if (!m_impl->list)
        m_impl->list = std::make_unique<DropDownList>(*this);
    m_impl->list->Open();
}

bool ComboBox::IsDroppedDown() const {
    return m_impl->list && m_impl->list->isVisible();
}

void ComboBox::PickItem(int index) {
    if (index < 0 || index >= GetCount())
        return;
    ShowDropDown(false);
    m_selected = index;
    OnSelChange();
    if (Parent() && Parent()->Handle())
        SendMessage(Parent()->Handle(), kMsgCommand, MakeCommandParam(Id(), kNotifySelChange),
                    LParam(Handle()));
}

void ComboBox::DrawItem(Canvas& canvas, int index, const Rect& r, bool hot) {
    canvas.FillRect(r, hot ? Rgb(206, 232, 254) : Rgb(255, 255, 255));
    canvas.SetTextColor(Rgb(51, 51, 51));
    canvas.DrawText(GetLBText(index), {r.left + 4, r.top, r.right, r.bottom},
                    TextFlags::SingleLine | TextFlags::VCenter | TextFlags::EndEllipsis);
}

void ComboBox::OnDestroy() {
    m_impl->list.reset();
}

} // namespace platform
