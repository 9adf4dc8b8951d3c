#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace hostlink::testing {

// Runs the application's event loop until done() holds or timeoutMs passed; returns done().
// Used where another X client's answer is awaited; done() is looked at every 10 ms.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    check.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace hostlink::testing
