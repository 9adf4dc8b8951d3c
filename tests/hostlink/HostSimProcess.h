#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hostlink::testing {

// The host simulator as a child process: commands go to its standard input, its output lines are
// read while the test's own event loop keeps running. The destructor kills it.
class HostSimProcess {
public:
    explicit HostSimProcess(const std::vector<std::string>& arguments);
    ~HostSimProcess();
    HostSimProcess(const HostSimProcess&) = delete;
    HostSimProcess& operator=(const HostSimProcess&) = delete;

    void WriteLine(const std::string& line);
    // Runs the event loop until an output line containing text arrives after the last line
    // already taken; returns that line, or "" on time-out.
    std::string WaitForLine(const std::string& text, int timeoutMs = 5000);
    // Reads what is there without waiting; returns the number of whole lines so far.
    std::size_t Poll();
    const std::vector<std::string>& Lines() const { return m_lines; }
    std::string Output() const;

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
    std::size_t m_taken = 0;
};

// The host simulator built beside the test.
std::filesystem::path HostSimProgram();

} // namespace hostlink::testing
