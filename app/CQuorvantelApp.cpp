#include "app/CQuorvantelApp.h"

#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/IniSettings.h"
#include "base/SettingsKeys.h"
#include "base/SingleInstance.h"
#include "base/TextConvert.h"
#include "catalogue/LeftoverSweep.h"
#include "favorites/OldCollectionAside.h"
#include "host/LaunchCommand.h"
#include "platform/Application.h"
#include "ui/main/CQuorvantelDlg.h"

const char16_t kSingleInstanceName[] = u"Tarnquill{7A3C91E45B2F4D8CA1E06F93B8D2C471}";

std::u16string CQuorvantelApp::JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (&argument != &arguments.front())
            line += ' ';
        line += argument;
    }
    return base::Utf8ToUtf16(line);
}

bool CQuorvantelApp::InitInstance(int& argc, char** argv) {
    // The launch command is copied before the window system looks at the arguments.
    std::u16string commandLine =
        JoinCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));

    // The application object also names the settings key "Ostrevan" and starts the image library.
    platform::Application application(argc, argv);

    // The lock is held for the life of the process; a second instance ends here, silently.
    base::SingleInstanceLock instance;
    if (!instance.Acquire(kSingleInstanceName)) {
        base::DebugOutput("another instance runs; ending");
        return false;
    }
    if (commandLine.empty())
        return false;
    // With the lock held no other instance writes, so what killed writers left behind can go.
    catalogue::SweepLeftoverTemporaries(base::DataFolder(), base::DefaultSettingsFile());
    // An old favorites collection that a killed migration left set aside goes back in place.
    favorites::RecoverSetAsideCollection(base::DataFolder());

    CQuorvantelDlg dialog;
    std::u16string token = base::AppSettings().GetString(
        base::settings::kLaunchToken, base::Utf8ToUtf16(base::settings::kLaunchTokenDefault));
    // An unusable launch command leaves every field at its default; the window opens anyway.
    if (std::optional<host::LaunchCommand> command = host::ParseLaunchCommand(commandLine, token)) {
        dialog.SetLaunchFields(*command);
        base::DebugOutput("launch command taken, host window " +
                          std::to_string(command->hostWindow));
    } else {
        base::DebugOutput("launch command not usable; starting with the defaults");
    }
    dialog.DoModal(nullptr);
    return false;
}
