#include "platform/hostlink/CreateHostLink.h"

#include "platform/hostlink/StandInHostLink.h"
#include "platform/hostlink/XcbHostLink.h"

#include <QGuiApplication>

namespace hostlink {

std::unique_ptr<HostLink> CreateHostLink() {
    if (qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")) {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 != nullptr && x11->connection() != nullptr) {
            return std::make_unique<XcbHostLink>(x11->connection());
        }
    }
    return std::make_unique<StandInHostLink>();
}

} // namespace hostlink
