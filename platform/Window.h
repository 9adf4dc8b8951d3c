#pragma once

#include <optional>

#include <cstdint>
#include <string>

#include "base/TimerService.h"
#include "platform/Geometry.h"
#include "platform/Messages.h"
#include "platform/WindowHandle.h"

namespace platform {

class Canvas;
class WindowWidget;

// Style bits of Window::Create.
enum class WindowStyle : std::uint32_t {
    None = 0,
    Popup = 1 << 0,     // top-level without caption or border
    Child = 1 << 1,     // a control inside its parent's client area
    Visible = 1 << 2,   // shown at creation
    Topmost = 1 << 3,   // stays above other windows
    AppWindow = 1 << 4, // has its own taskbar button
    Disabled = 1 << 5,  // created disabled
    Caption = 1 << 6,   // top-level with the window manager's frame
    Invisible = 1 << 7, // a modal dialog that runs without ever being shown
};
constexpr WindowStyle operator|(WindowStyle a, WindowStyle b) {
    return WindowStyle(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool HasStyle(WindowStyle set, WindowStyle bit) {
    return (std::uint32_t(set) & std::uint32_t(bit)) != 0;
}

enum class CursorKind { Arrow, Hand, Wait, IBeam };

// The base of every window. One Qt widget stands behind each created window and only
// translates its events into messages; everything a window does runs through WindowProc on the
// GUI thread. A Window is not copyable. Deleting a created window destroys it, but by then only
// the base handlers run: a class that needs its OnDestroy calls Destroy() in its own destructor.
class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window: a child of parent with WindowStyle::Child, otherwise a top-level window
    // owned by parent (may be nullptr). rect is in the parent's client coordinates for a child and
    // in screen coordinates otherwise. id is a control's command id. Calls OnCreate; false when
    // the window exists already or OnCreate refused.
    bool Create(Window* parent, const Rect& rect, WindowStyle style, unsigned id = 0);
    // Sends kMsgDestroy (OnDestroy), stops the timers, forgets the handle and removes the widget.
    // Harmless when not created.
    void Destroy();
    bool IsCreated() const { return m_widget != nullptr; }

    // 0 until created. Top-level windows on X11 answer their X window id, others a process-unique
    // number; either stays valid until Destroy.
    WindowHandle Handle() const { return m_handle; }
    unsigned Id() const { return m_id; }
    Window* Parent() const { return m_parent; }
    // The direct child window with control id id, or nullptr.
    Window* ChildById(unsigned id) const;

    void Show();
    void Hide();
    bool IsVisible() const;
    void Enable(bool enable);
    bool IsEnabled() const;
    // rect in the parent's client coordinates for a child, in screen coordinates otherwise.
    void MoveWindow(const Rect& rect);
    // (0, 0, width, height) of the client area; empty when not created.
    Rect ClientRect() const;
    // The window's rectangle in screen coordinates.
    Rect WindowRect() const;
    // A child's rectangle in its parent's client coordinates (the window rectangle of a top-level).
    Rect RectInParent() const;
    virtual void SetWindowText(const std::u16string& text);
    virtual std::u16string WindowText() const;
    void BringToTop();
    void SetTopmost(bool topmost);
    // Asks for a repaint of the whole client area, or of rect.
    void Invalidate();
    void Invalidate(const Rect& rect);
    // Paints now what is waiting to be painted.
    void Update();
    void SetFocus();
    bool HasFocus() const;
    Point ScreenToClient(Point screen) const;
    Point ClientToScreen(Point client) const;

    // Starts timer id firing every ms milliseconds (kMsgTimer, OnTimer); restarting an id
    // replaces the old timer.
    void SetTimer(unsigned id, unsigned ms);
    // Stops timer id; false when it was not running.
    bool KillTimer(unsigned id);
    // Runs this window's timers on service instead of the process-wide one (a window under test
    // runs on fake time). Call before the first SetTimer; service must outlive the window.
    void UseTimers(base::TimerService& service) { m_timers = &service; }
    base::TimerService& TimerServiceInUse() const;

    // Sends all mouse input to this window until ReleaseCapture.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;
    // Sends one kMsgMouseLeave (OnMouseLeave) when the pointer next leaves the window.
    void TrackMouseLeave();
    void SetCursor(CursorKind kind);

    // The message route: the class's message table first, then the base. The base turns the
    // standard messages into the On... handlers below and answers 0 for the rest.
    virtual LResult WindowProc(std::uint32_t msg, WParam wparam, LParam lparam);

    // Every key pressed in this top-level window or in one of its controls passes here first;
    // true consumes it (the control never sees it). The default consumes nothing.
    virtual bool PreTranslateKey(int key, Modifiers modifiers);
    // Every mouse move over this top-level window or one of its controls passes here first, with
    // the pointer's place on the screen; the control still gets the move. The default does nothing.
    virtual void PreTranslateMouseMove(Point screen);

    // The widget behind the window, for the platform layer's own classes; nullptr when not
    // created.
    WindowWidget* Widget() const { return m_widget; }

protected:
    // Returning false makes Create fail.
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnPaint(Canvas&) {}
    virtual void OnSize(Size) {}
    virtual void OnTimer(unsigned) {}
    virtual void OnLButtonDown(Point) {}
    virtual void OnLButtonUp(Point) {}
    virtual void OnLButtonDblClk(Point) {}
    virtual void OnRButtonDown(Point) {}
    virtual void OnRButtonUp(Point) {}
    virtual void OnMouseMove(Point) {}
    virtual void OnMouseLeave() {}
    virtual void OnMouseWheel(int, Point) {}
    virtual void OnKeyDown(int, Modifiers) {}
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnShowWindow(bool) {}
    // The close box or kMsgClose; the default destroys the window.
    virtual void OnClose() { Destroy(); }
    // A command with notification code 0 (a click or a menu choice).
    virtual void OnCommand(unsigned) {}

private:
    void ApplyTopmostOnX11();
    friend class WindowWidget;
    void WidgetGone();

    WindowWidget* m_widget = nullptr;
    Window* m_parent = nullptr;
    WindowHandle m_handle = 0;
    std::optional<bool> m_topmost; // the last SetTopmost, once there was one
    unsigned m_id = 0;
    bool m_trackLeave = false;
    std::u16string m_text;
    base::TimerService* m_timers = nullptr; // null: the process-wide service
};

// Queues msg for the window's GUI thread and returns at once; thread-safe. False when no live
// window has the handle. A message to a window destroyed before delivery is dropped.
bool PostMessage(WindowHandle window, std::uint32_t msg, WParam wparam, LParam lparam);

// Runs msg through the window's WindowProc and returns its result. On the GUI thread a direct
// call; from another thread it blocks until the GUI thread has handled it (so the GUI thread must
// not be waiting for the caller). 0 when no live window has the handle or it goes before delivery.
LResult SendMessage(WindowHandle window, std::uint32_t msg, WParam wparam, LParam lparam);

// The live window with this handle, or nullptr. GUI thread only.
Window* FromHandle(WindowHandle window);

// Where the pointer is on the screen (context menus open there).
Point CursorScreenPos();

} // namespace platform
