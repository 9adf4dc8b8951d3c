#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/SingleInstance.h"
#include "tests/platform/TestSupport.h"

namespace {

// Helper mode for the single-instance test: "--hold-lock NAME" takes the lock, reports the
// outcome on standard output ("held" or "busy") and keeps it until standard input closes.
int HoldLock(const char* name) {
    platform::SingleInstanceLock lock;
    bool held = lock.Acquire(std::u16string(name, name + std::strlen(name)));
    std::cout << (held ? "held" : "busy") << std::endl;
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return held ? 0 : 1;
}

// Private folders for everything the layer writes, so tests never touch the user's files.
void UsePrivateFolders() {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("velmora-platform-test-" + std::to_string(::getpid()));
    for (const char* sub : {"runtime", "config"})
        std::filesystem::create_directories(root / sub);
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    platformtest::SetScratchRoot(root);
}

// The off-screen platform reports each window-system feature it lacks (raising, grabbing); those
// notes say nothing about the code under test.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qt_message_output(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0)
        return HoldLock(argv[2]);
    // Helper mode for the diagnostics test: writes one diagnostic line and ends.
    if (argc == 3 && std::strcmp(argv[1], "--debug-line") == 0) {
        platform::DebugOutput(std::string_view(argv[2]));
        return 0;
    }
    // Test discovery and plain runs happen without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    UsePrivateFolders();
    qInstallMessageHandler(QuietMessages);
    platform::Application app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::remove_all(platformtest::ScratchRoot(), error);
    return result;
}
