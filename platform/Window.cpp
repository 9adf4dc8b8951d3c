#include "platform/Window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Timers.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowWidget.h"
#include "platform/x11/StaysOnTop.h"

namespace platform {

namespace {

Qt::WindowFlags TopLevelFlags(WindowStyle style, bool owned) {
    Qt::WindowFlags flags =
        owned && !HasStyle(style, WindowStyle::AppWindow) ? Qt::Dialog : Qt::Window;
    if (!HasStyle(style, WindowStyle::Caption))
        flags |= Qt::FramelessWindowHint;
    if (HasStyle(style, WindowStyle::Topmost))
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

Window::Window() = default;

Window::~Window() {
    Destroy();
}

bool Window::Create(Window* parent, const Rect& rect, WindowStyle style, unsigned id) {
    if (m_widget)
        return false;
    QWidget* parentWidget = parent ? parent->m_widget : nullptr;
    bool child = HasStyle(style, WindowStyle::Child);
    if (child && !parentWidget)
        return false;
    Qt::WindowFlags flags = child ? Qt::Widget : TopLevelFlags(style, parentWidget != nullptr);
    m_widget = new WindowWidget(this, parentWidget, flags);
    m_widget->setGeometry(ToQRect(rect));
    m_parent = parent;
    m_id = id;
    // The flags are final here: winId() fixes the native window, whose id the host addresses.
    WindowHandle native = !child && Application::HasX11() ? WindowHandle(m_widget->winId()) : 0;
    m_handle = detail::RegisterWindow(this, native);
    if (!m_text.empty())
        m_widget->setWindowTitle(QString::fromStdU16String(m_text));
    if (WindowProc(kMsgCreate, 0, 0) == -1) {
        Destroy();
        return false;
    }
    if (m_widget && HasStyle(style, WindowStyle::Disabled))
        m_widget->setEnabled(false);
    if (m_widget && HasStyle(style, WindowStyle::Visible))
        Show();
    else if (m_widget && child)
        // A child made without Visible stays hidden when its parent is shown later, as a control
        // created hidden waits for its owner to show it.
        m_widget->hide();
    return m_widget != nullptr;
}

bool Window::PreTranslateKey(int, Modifiers) {
    return false;
}

void Window::PreTranslateMouseMove(Point) {}

void Window::Destroy() {
    if (!m_widget)
        return;
    WindowProc(kMsgDestroy, 0, 0);
    if (!m_widget)
        return; // OnDestroy destroyed the window itself
    // WindowWidget has no meta-object of its own, so qobject_cast cannot tell it from other
    // widgets: look at every child widget with dynamic_cast.
    for (QWidget* child : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* childWidget = dynamic_cast<WindowWidget*>(child);
        if (childWidget && childWidget->Owner())
            childWidget->Owner()->Destroy();
    }
    ReleaseCapture();
    WindowWidget* widget = m_widget;
    widget->Detach();
    widget->hide();
    // The widget may be inside one of its own event handlers: delete it from the event loop.
    widget->deleteLater();
    WidgetGone();
}

void Window::WidgetGone() {
    TimerServiceInUse().StopAll(this);
    detail::UnregisterWindow(m_handle);
    if (m_widget && m_widget->Owner() == this) {
        // Qt deletes the widget with its parent: the window hears of it as a destruction.
        m_widget->Detach();
        m_widget = nullptr;
        WindowProc(kMsgDestroy, 0, 0);
    }
    m_widget = nullptr;
    m_handle = 0;
    m_trackLeave = false;
}

Window* Window::ChildById(unsigned id) const {
    if (!m_widget)
        return nullptr;
    for (QWidget* child : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* childWidget = dynamic_cast<WindowWidget*>(child);
        if (childWidget && childWidget->Owner() && childWidget->Owner()->Id() == id)
            return childWidget->Owner();
    }
    return nullptr;
}

void Window::Show() {
    if (!m_widget)
        return;
    m_widget->show();
    // Showing writes the toolkit's own idea of the window state; the last SetTopmost stands.
    if (m_widget->isWindow() && Application::HasX11() && m_topmost)
        ApplyTopmostOnX11();
}

void Window::Hide() {
    if (m_widget)
        m_widget->hide();
}

bool Window::IsVisible() const {
    return m_widget && m_widget->isVisible();
}

void Window::Enable(bool enable) {
    if (m_widget)
        m_widget->setEnabled(enable);
}

bool Window::IsEnabled() const {
    return m_widget && m_widget->isEnabled();
}

void Window::MoveWindow(const Rect& rect) {
    if (m_widget)
        m_widget->setGeometry(ToQRect(rect));
}

Rect Window::ClientRect() const {
    return m_widget ? Rect{0, 0, m_widget->width(), m_widget->height()} : Rect{};
}

Rect Window::WindowRect() const {
    if (!m_widget)
        return {};
    if (m_widget->isWindow())
        return FromQRect(m_widget->frameGeometry());
    QPoint origin = m_widget->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y(), origin.x() + m_widget->width(),
            origin.y() + m_widget->height()};
}

Rect Window::RectInParent() const {
    return m_widget ? FromQRect(m_widget->geometry()) : Rect{};
}

void Window::SetWindowText(const std::u16string& text) {
    m_text = text;
    if (m_widget)
        m_widget->setWindowTitle(QString::fromStdU16String(text));
}

std::u16string Window::WindowText() const {
    return m_text;
}

void Window::BringToTop() {
    if (!m_widget)
        return;
    m_widget->raise();
    if (m_widget->isWindow())
        m_widget->activateWindow();
}

void Window::SetTopmost(bool topmost) {
    if (!m_widget || !m_widget->isWindow())
        return;
    m_topmost = topmost;
    // The host addresses a top-level window by its X window id, so on X11 the state goes to the
    // window manager directly: changing the toolkit's flag instead would make the next show create
    // a new native window with a new id.
    if (Application::HasX11()) {
        ApplyTopmostOnX11();
        return;
    }
    if (QWindow* window = m_widget->windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, topmost);
        return;
    }
    m_widget->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
}

void Window::ApplyTopmostOnX11() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && m_handle != 0)
        x11::SetStaysOnTop(x11->connection(), m_handle, *m_topmost);
}

void Window::Invalidate() {
    if (m_widget)
        m_widget->update();
}

void Window::Invalidate(const Rect& rect) {
    if (m_widget)
        m_widget->update(ToQRect(rect));
}

void Window::Update() {
    if (m_widget)
        m_widget->repaint();
}

void Window::SetFocus() {
    if (m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const {
    return m_widget && m_widget->hasFocus();
}

Point Window::ScreenToClient(Point screen) const {
    if (!m_widget)
        return screen;
    QPoint p = m_widget->mapFromGlobal(QPoint(screen.x, screen.y));
    return {p.x(), p.y()};
}

Point Window::ClientToScreen(Point client) const {
    if (!m_widget)
        return client;
    QPoint p = m_widget->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

void Window::SetTimer(unsigned id, unsigned ms) {
    if (!m_widget)
        return;
    TimerServiceInUse().Start(this, id, ms, [this, id] { WindowProc(kMsgTimer, id, 0); });
}

bool Window::KillTimer(unsigned id) {
    return TimerServiceInUse().Stop(this, id);
}

base::TimerService& Window::TimerServiceInUse() const {
    return m_timers ? *m_timers : Timers();
}

void Window::SetCapture() {
    if (m_widget)
        m_widget->grabMouse();
}

void Window::ReleaseCapture() {
    if (HasCapture())
        m_widget->releaseMouse();
}

bool Window::HasCapture() const {
    return m_widget && QWidget::mouseGrabber() == m_widget;
}

void Window::TrackMouseLeave() {
    m_trackLeave = m_widget != nullptr;
}

void Window::SetCursor(CursorKind kind) {
    if (!m_widget)
        return;
    static const Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::PointingHandCursor,
                                              Qt::WaitCursor, Qt::IBeamCursor};
    m_widget->setCursor(kShapes[int(kind)]);
}

LResult Window::WindowProc(std::uint32_t msg, WParam wparam, LParam lparam) {
    Point point = UnpackPoint(lparam);
    switch (msg) {
    case kMsgCreate:
        return OnCreate() ? 0 : -1;
    case kMsgDestroy:
        OnDestroy();
        return 0;
    case kMsgPaint:
        OnPaint(*reinterpret_cast<Canvas*>(lparam));
        return 0;
    case kMsgSize:
        OnSize({point.x, point.y});
        return 0;
    case kMsgTimer:
        OnTimer(unsigned(wparam));
        return 0;
    case kMsgLButtonDown:
        OnLButtonDown(point);
        return 0;
    case kMsgLButtonUp:
        OnLButtonUp(point);
        return 0;
    case kMsgLButtonDblClk:
        OnLButtonDblClk(point);
        return 0;
    case kMsgRButtonDown:
        OnRButtonDown(point);
        return 0;
    case kMsgRButtonUp:
        OnRButtonUp(point);
        return 0;
    case kMsgMouseMove:
        OnMouseMove(point);
        return 0;
    case kMsgMouseLeave:
        OnMouseLeave();
        return 0;
    case kMsgMouseWheel:
        OnMouseWheel(std::int16_t(wparam >> 16), point);
        return 0;
    case kMsgKeyDown:
        OnKeyDown(int(wparam), Modifiers(lparam));
        return 0;
    case kMsgSetFocus:
        OnSetFocus();
        return 0;
    case kMsgKillFocus:
        OnKillFocus();
        return 0;
    case kMsgShowWindow:
        OnShowWindow(wparam != 0);
        return 0;
    case kMsgClose:
        OnClose();
        return 0;
    case kMsgCommand:
        if (CommandCode(wparam) == 0)
            OnCommand(CommandId(wparam));
        return 0;
    default:
        return 0;
    }
}

Window* FromHandle(WindowHandle window) {
    return detail::LookupWindow(window);
}

Point CursorScreenPos() {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

} // namespace platform
