#pragma once

#include <memory>

#include "platform/Window.h"

namespace platform {

// A window run modally: DoModal creates it, calls OnInitDialog, shows it and runs a nested event
// loop until EndDialog. Enter calls OnOK and Escape or the close box OnCancel; by default they end
// the dialog with kIdOk and kIdCancel.
class Dialog : public Window {
public:
    // style is used when DoModal creates the window (a frameless pop-up by default).
    explicit Dialog(WindowStyle style = WindowStyle::Popup);
    ~Dialog() override;

    // Runs the dialog owned by owner (may be nullptr) and returns what EndDialog was given; -1
    // when the window cannot be created or the dialog is already running. The window is destroyed
    // before DoModal returns. It is shown unless its style has WindowStyle::Invisible or it has no
    // size after OnInitDialog; a shown dialog left at (0, 0) is centred over its owner.
    int DoModal(Window* owner);
    // Ends the modal run with result (also when called from OnInitDialog, before the loop starts).
    void EndDialog(int result);
    bool IsRunning() const { return m_running; }
    // The dialog whose modal run is innermost now (a pop-up over a dialog over the window), for
    // whoever answers it from outside, as tests do; nullptr when none runs.
    static Dialog* Innermost();

protected:
    // Called once the window exists, before it is shown; false ends the dialog with kIdCancel.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    void OnKeyDown(int key, Modifiers modifiers) override;
    void OnClose() override { OnCancel(); }

private:
    struct Loop;
    WindowStyle m_style;
    bool m_running = false;
    bool m_ended = false;
    int m_result = -1;
    std::unique_ptr<Loop> m_loop;
};

} // namespace platform
