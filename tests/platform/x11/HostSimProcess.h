#pragma once

#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace host::testing {

// The host simulator as a child process: commands go to its standard input, its output lines are
// read while the test's own event loop keeps running. The destructor kills it.
class HostSimProcess {
public:
    explicit HostSimProcess(const std::vector<std::string>& arguments);

    void WriteLine(const std::string& line);
    // Runs the event loop until an output line containing text arrives after the last line
    // already taken; returns that line, or "" on time-out.
    std::string WaitForLine(const std::string& text, int timeoutMs = 5000);
    // Reads what is there without waiting; returns the number of whole lines so far.
    std::size_t Poll();
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Everything the simulator wrote so far, the unfinished last line included.
    const std::string& Output() const { return m_child.Output(); }

private:
    testsupport::ChildProcess m_child;
    std::size_t m_split = 0;
    std::vector<std::string> m_lines;
    std::size_t m_taken = 0;
};

// The host simulator built beside the test.
std::filesystem::path HostSimProgram();

} // namespace host::testing
