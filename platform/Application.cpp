#include "platform/Application.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "base/Folders.h"
#include "platform/Debug.h"

namespace platform {

struct Application::Impl {
    std::unique_ptr<QApplication> app;
};

Application::Application(int& argc, char** argv) : m_impl(std::make_unique<Impl>()) {
    // The system scales its own layout from the screen size (its scale factor); Qt must not
    // scale it a second time.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
    QCoreApplication::setOrganizationName(QString::fromLatin1(base::kOrganisationName));
    std::filesystem::path exe = base::ExecutablePath();
    QCoreApplication::setApplicationName(QString::fromStdString(exe.stem().string()));
    m_impl->app = std::make_unique<QApplication>(argc, argv);
    // The last window closing does not end the process: start-up decides when it ends.
    m_impl->app->setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();
    UseQtDiagnostics();
}

Application::~Application() = default;

int Application::Run() {
    return QApplication::exec();
}

void Application::Quit(int code) {
    QCoreApplication::exit(code);
}

void Application::ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Size Application::PrimaryScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QSize size = screen->geometry().size() * screen->devicePixelRatio();
    return {size.width(), size.height()};
}

bool Application::HasX11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

void InstallFontSubstitutions() {
    // WenQuanYi gives the Chinese glyph forms; Noto's CJK font alone would give Japanese ones.
    const QStringList substitutes = {QStringLiteral("WenQuanYi Micro Hei"),
                                     QStringLiteral("Noto Sans CJK SC")};
    for (const QString& face : {QStringLiteral("Microsoft YaHei"), QString::fromUtf8("微软雅黑")})
        if (QFont::substitutes(face).isEmpty())
            QFont::insertSubstitutions(face, substitutes);
}

} // namespace platform
