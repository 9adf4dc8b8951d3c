#include "platform/Dialog.h"

#include <algorithm>
#include <vector>

#include <QEventLoop>

#include "platform/WindowWidget.h"

namespace platform {

struct Dialog::Loop {
    QEventLoop loop;
};

namespace {

// The dialogs whose modal run is under way, innermost last (all on the window thread).
std::vector<Dialog*>& RunningDialogs() {
    static std::vector<Dialog*> running;
    return running;
}

} // namespace

Dialog::Dialog(WindowStyle style) : m_style(style) {}

Dialog::~Dialog() = default;

int Dialog::DoModal(Window* owner) {
    if (m_running || IsCreated())
        return -1;
    // A dialog opened while one it would run inside is ending could hold that one's end (and the
    // process's) until someone answers it: it ends at once instead.
    for (const Dialog* running : RunningDialogs())
        if (running->m_ended)
            return kIdCancel;
    m_ended = false;
    m_result = -1;
    if (!Create(owner, Rect{}, m_style))
        return -1;
    m_running = true;
    Widget()->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (!OnInitDialog() && !m_ended)
        EndDialog(kIdCancel);
    if (!m_ended) {
        // A press that opened the dialog (a double click on a button) left the mouse with the
        // pressed window; its release now goes to the dialog, so that window would keep the
        // mouse and take every later press. The capture ends as the dialog takes over the input.
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        Rect placed = RectInParent();
        // A dialog of no size stays unseen, like one marked invisible.
        if (!HasStyle(m_style, WindowStyle::Invisible) && !placed.IsEmpty()) {
            if (owner && placed.left == 0 && placed.top == 0) {
                Rect outer = owner->WindowRect();
                // Centred over the owner, but never above or left of the screen: a dialog larger
                // than its owner keeps its title and close box where the user can reach them.
                MoveWindow(
                    RectOfSize({std::max(0, outer.left + (outer.Width() - placed.Width()) / 2),
                                std::max(0, outer.top + (outer.Height() - placed.Height()) / 2)},
                               {placed.Width(), placed.Height()}));
            }
            Show();
        }
        m_loop = std::make_unique<Loop>();
        RunningDialogs().push_back(this);
        m_loop->loop.exec(QEventLoop::DialogExec);
        std::erase(RunningDialogs(), this);
        m_loop.reset();
    }
    m_running = false;
    Destroy();
    return m_result;
}

void Dialog::EndDialog(int result) {
    if (!m_running || m_ended)
        return;
    m_result = result;
    m_ended = true;
    // A modal run inside this one (a notice, a question) would keep this run going until it is
    // answered, even with this window gone: the inner runs end first, as cancelled.
    std::vector<Dialog*>& running = RunningDialogs();
    const auto self = std::find(running.begin(), running.end(), this);
    if (self != running.end())
        for (auto inner = running.end(); inner - 1 != self;)
            (*--inner)->EndDialog(kIdCancel);
    Hide();
    if (m_loop)
        m_loop->loop.exit(0);
}

Dialog* Dialog::Innermost() {
    const std::vector<Dialog*>& running = RunningDialogs();
    return running.empty() ? nullptr : running.back();
}

void Dialog::OnKeyDown(int key, Modifiers) {
    if (key == kKeyReturn)
        OnOK();
    else if (key == kKeyEscape)
        OnCancel();
}

} // namespace platform
