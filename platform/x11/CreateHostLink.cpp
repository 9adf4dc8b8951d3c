#include "platform/x11/CreateHostLink.h"

#include "host/StandInHostLink.h"
#include "platform/x11/XcbHostLink.h"

#include <QGuiApplication>

namespace x11 {

std::unique_ptr<host::HostLink> CreateHostLink() {
    if (qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 != nullptr && x11->connection() != nullptr)
            return std::make_unique<XcbHostLink>(x11->connection());
    }
    return std::make_unique<host::StandInHostLink>();
}

} // namespace x11
