#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <cstdlib>

#include "platform/Application.h"
#include "tests/support/TestFolders.h"

namespace {

// The off-screen platform reports each window-system feature it lacks (raising, grabbing); those
// notes say nothing about the code under test.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qt_message_output(type, context, text);
}

} // namespace

// Window tests without a display: an off-screen application with private settings, documents and
// runtime folders.
int main(int argc, char** argv) {
    // Test discovery and plain runs happen without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testsupport::UsePrivateFolders("velmora-test");
    qInstallMessageHandler(QuietMessages);
    testing::InitGoogleTest(&argc, argv);
    int result;
    {
        platform::Application application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    testsupport::RemovePrivateFolders();
    return result;
}
