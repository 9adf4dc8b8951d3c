#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <future>
#include <memory>
#include <mutex>

#include "platform/Window.h"
#include "platform/WindowRegistry.h"

// Posted and cross-thread sent messages travel as Qt events to one dispatcher object on the GUI
// thread. Events to one receiver are delivered in the order they were posted, which gives the
// per-window ordering the system relies on; the window is looked up only at delivery, so a
// message to a window destroyed meanwhile is dropped.
namespace platform {

namespace {

const QEvent::Type kMessageEventType = QEvent::Type(QEvent::registerEventType());

// The waiting side of a cross-thread send. Answered exactly once: by the handler, or with 0
// when the event is discarded undelivered.
struct SendReply {
    std::promise<LResult> promise;
    std::once_flag once;
    void Answer(LResult result) {
        std::call_once(
            once, [&] { promise.set_value(result); });
    }
};

class MessageEvent : public QEvent {
public:
    MessageEvent(WindowHandle window, std::uint32_t msg, WParam wparam, LParam lparam,
                 std::shared_ptr<SendReply> reply)
        : QEvent(kMessageEventType), m_window(window), m_msg(msg), m_wparam(wparam),
          m_lparam(lparam), m_reply(std::move(reply)) {}
    ~MessageEvent() override {
        if (m_reply)
            m_reply->Answer(0);
    }

    void Deliver() {
        Window* window = detail::LookupWindow(m_window);
        LResult result = window ? window->WindowProc(m_msg, m_wparam, m_lparam) : 0;
        if (m_reply)
            m_reply->Answer(result);
    }

private:
    WindowHandle m_window;
    std::uint32_t m_msg;
    WParam m_wparam;
    LParam m_lparam;
    std::shared_ptr<SendReply> m_reply;
};

class MessageDispatcher : public QObject {
protected:
    void customEvent(QEvent* event) override {
        if (event->type() == kMessageEventType)
            static_cast<MessageEvent*>(event)->Deliver();
    }
};

// The dispatcher of the running application, created on first use and living on its thread.
QObject* Dispatcher() {
    static std::mutex mutex;
    static QObject* dispatcher = nullptr;
    static QCoreApplication* owner = nullptr;
    std::lock_guard lock(mutex);
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    if (owner != app) {
        dispatcher = new MessageDispatcher;
        dispatcher->moveToThread(app->thread());
        owner = app;
    }
    return dispatcher;
}

bool OnGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

bool PostMessage(WindowHandle window, std::uint32_t msg, WParam wparam, LParam lparam) {
    QObject* dispatcher = Dispatcher();
    if (!dispatcher || !detail::LookupWindow(window))
        return false;
    QCoreApplication::postEvent(dispatcher, new MessageEvent(window, msg, wparam, lparam, nullptr));
    return true;
}

LResult SendMessage(WindowHandle window, std::uint32_t msg, WParam wparam, LParam lparam) {
    if (OnGuiThread()) {
        Window* target = detail::LookupWindow(window);
        return target ? target->WindowProc(msg, wparam, lparam) : 0;
    }
    QObject* dispatcher = Dispatcher();
    if (!dispatcher || !detail::LookupWindow(window))
        return 0;
    auto reply = std::make_shared<SendReply>();
    std::future<LResult> result = reply->promise.get_future();
    QCoreApplication::postEvent(dispatcher, new MessageEvent(window, msg, wparam, lparam, reply));
    reply.reset();
    return result.get();
}

} // namespace platform
