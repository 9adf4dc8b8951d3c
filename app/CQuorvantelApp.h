#pragma once

#include <string>
#include <vector>

// The process's entry into the system: prepares the process, makes sure only one instance runs,
// reads the host's launch command and runs the main window modally.
class CQuorvantelApp {
public:
    // The launch command: the program's arguments joined with single spaces, so a host may pass
    // it as one argument or split at spaces.
    static std::u16string JoinCommandLine(const std::vector<std::string>& arguments);

    // Runs start-up and the main window; returns false in every case, so the process ends after
    // it. argc and argv are the process's own (the window system takes its options from them).
    bool InitInstance(int& argc, char** argv);
};

// The name of the event that keeps a second instance from starting: "Tarnquill" followed by a
// fixed GUID in braces, 45 characters in all.
extern const char16_t kSingleInstanceName[];
