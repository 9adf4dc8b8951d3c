#include "platform/WindowWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/Canvas.h"
#include "platform/CanvasAccess.h"
#include "platform/Window.h"

namespace platform {

namespace {

LParam PointParam(const QPointF& position) {
    QPoint p = position.toPoint();
    return PackPoint({p.x(), p.y()});
}

} // namespace

WindowWidget::WindowWidget(Window* window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_window(window) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The windows paint their whole client area themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

WindowWidget::~WindowWidget() {
    // The widget can go before its window, when Qt deletes it with its parent widget.
    if (m_window)
        m_window->WidgetGone();
}

LResult WindowWidget::Send(std::uint32_t msg, WParam wparam, LParam lparam) {
    return m_window ? m_window->WindowProc(msg, wparam, lparam) : 0;
}

bool WindowWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Leave:
        if (m_window && m_window->m_trackLeave) {
            m_window->m_trackLeave = false;
            Send(kMsgMouseLeave, 0, 0);
        }
        break;
    case QEvent::Show:
        Send(kMsgShowWindow, 1, 0);
        break;
    case QEvent::Hide:
        Send(kMsgShowWindow, 0, 0);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WindowWidget::paintEvent(QPaintEvent*) {
    if (!m_window)
        return;
    QPainter painter(this);
    Canvas canvas = CanvasAccess::Make(painter);
    Send(kMsgPaint, 0, LParam(&canvas));
}

void WindowWidget::resizeEvent(QResizeEvent*) {
    Send(kMsgSize, 0, PackPoint({width(), height()}));
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Send(kMsgLButtonDown, 0, PointParam(event->position()));
    else if (event->button() == Qt::RightButton)
        Send(kMsgRButtonDown, 0, PointParam(event->position()));
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Send(kMsgLButtonUp, 0, PointParam(event->position()));
    else if (event->button() == Qt::RightButton)
        Send(kMsgRButtonUp, 0, PointParam(event->position()));
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Send(kMsgLButtonDblClk, 0, PointParam(event->position()));
    else
        mousePressEvent(event);
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    // The top-level window sees the move before the control under the pointer.
    auto* top = dynamic_cast<WindowWidget*>(window());
    if (top && top->Owner()) {
        const QPoint screen = event->globalPosition().toPoint();
        top->Owner()->PreTranslateMouseMove({screen.x(), screen.y()});
    }
    Send(kMsgMouseMove, 0, PointParam(event->position()));
}

void WindowWidget::wheelEvent(QWheelEvent* event) {
    // One notch is 120, as the system's handlers expect.
    auto delta = std::uint16_t(std::int16_t(event->angleDelta().y()));
    Send(kMsgMouseWheel, WParam(delta) << 16, PointParam(event->position()));
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    int key = VirtualKeyFromQt(event->key());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Modifiers modifiers = ModifiersFromQt(event->modifiers());
    // The top-level window sees the key before the control that has the focus.
    auto* top = dynamic_cast<WindowWidget*>(window());
    if (top && top->Owner() && top->Owner()->PreTranslateKey(key, modifiers))
        return;
    Send(kMsgKeyDown, WParam(key), LParam(modifiers));
}

void WindowWidget::focusInEvent(QFocusEvent*) {
    Send(kMsgSetFocus, 0, 0);
}

void WindowWidget::focusOutEvent(QFocusEvent*) {
    Send(kMsgKillFocus, 0, 0);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // Closing is the window's decision (OnClose), never Qt's.
    event->ignore();
    Send(kMsgClose, 0, 0);
}

int VirtualKeyFromQt(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes as ASCII upper case and digits
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 0x70 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return kKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyReturn;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_Space:
        return kKeySpace;
    case Qt::Key_PageUp:
        return kKeyPrior;
    case Qt::Key_PageDown:
        return kKeyNext;
    case Qt::Key_End:
        return kKeyEnd;
    case Qt::Key_Home:
        return kKeyHome;
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Delete:
        return kKeyDelete;
    default:
        return 0;
    }
}

Modifiers ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
    Modifiers result = Modifiers::None;
    if (modifiers & Qt::ShiftModifier)
        result = result | Modifiers::Shift;
    if (modifiers & Qt::ControlModifier)
        result = result | Modifiers::Control;
    if (modifiers & Qt::AltModifier)
        result = result | Modifiers::Alt;
    return result;
}

} // namespace platform
