#pragma once

#include <QWidget>

#include "platform/Messages.h"

namespace platform {

class Window;

// The Qt widget behind a Window: it turns Qt's events into the window's messages and nothing
// more. Detached from its Window when either goes first.
class WindowWidget : public QWidget {
public:
    WindowWidget(Window* window, QWidget* parent, Qt::WindowFlags flags);
    ~WindowWidget() override;

    Window* Owner() const { return m_window; }
    void Detach() { m_window = nullptr; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    LResult Send(std::uint32_t msg, WParam wparam, LParam lparam);

    Window* m_window;
};

// The key code of kMsgKeyDown for a Qt key; 0 when it has none.
int VirtualKeyFromQt(int qtKey);
Modifiers ModifiersFromQt(Qt::KeyboardModifiers modifiers);

} // namespace platform
