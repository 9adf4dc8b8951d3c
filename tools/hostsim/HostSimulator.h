#pragma once

#include "tools/hostsim/HostCommand.h"
#include "tools/hostsim/HostSimOptions.h"
#include "tools/hostsim/XcbHost.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hostsim {

// Plays the CAD host: owns the host windows, starts or attaches to Velmora, prints one flushed
// line for everything that arrives, answers sign-in requests, and runs commands from its command
// line and from standard input.
class HostSimulator {
public:
    // programFolder is where the simulator lies; Velmora is looked for beside it by default.
    HostSimulator(HostSimOptions options, std::string programFolder);

    // Runs until "quit", or until the X connection breaks; returns the exit code.
    int Run();

private:
    bool Start();
    bool LaunchVelmora();
    void Execute(const std::string& line);
    void Execute(const HostCommand& command);
    void SendCopyData(std::uint32_t word, const std::string& text);
    void HandleEvent(const HostEvent& event);
    void HandleNotify(const HostEvent& event);
    void AnswerSignIn(std::uint32_t velmora);
    void FindVelmora();
    void DestroyCurrent();
    bool ReadInput();
    void CheckChild();
    bool NeedVelmora();
    // Sends the steps of the running flood that are due; ends the flood after its last step.
    void PumpFlood();
    // Milliseconds until the next flood step is due, at most `limit`.
    int UntilFloodStep(int limit) const;

    HostSimOptions m_options;
    std::string m_programFolder;
    XcbHost m_x;
    std::vector<std::uint32_t> m_windows; // the last one is the current host window
    std::uint32_t m_velmora = 0;
    pid_t m_child = -1;
    std::map<std::uint32_t, std::uint32_t> m_pending; // property atom → data word
    std::string m_input;
    bool m_inputOpen = true;
    bool m_quit = false;
    std::optional<HostCommand> m_flood;
    std::chrono::steady_clock::time_point m_floodStart;
    std::uint32_t m_floodSent = 0;
};

// Writes one line to standard output and flushes it.
void PrintLine(const std::string& line);

} // namespace hostsim
