#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// A program started by a test, with its standard output and error read through one pipe.
// The destructor kills it when it is still running.
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    // Reads output until a line containing text arrives; false at end of output or time-out.
    bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout,
                     std::string* line = nullptr);
    // Waits for the process to end; its exit code, or -1 on time-out or when killed by a signal.
    int WaitForExit(std::chrono::milliseconds timeout);
    bool IsRunning();
    void Kill();
    // Everything read so far.
    const std::string& Output() const { return m_output; }

private:
    bool ReadSome(std::chrono::milliseconds timeout);

    pid_t m_pid = -1;
    int m_outFd = -1;
    int m_status = 0;
    bool m_exited = false;
    std::string m_output;
    size_t m_scanned = 0;
};

} // namespace testsupport
