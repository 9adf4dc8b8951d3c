#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// A program started by a test, with its standard output and error read through one pipe and its
// standard input fed through another. The destructor kills it when it is still running.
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
    // Reads what the process has written so far without waiting; false when nothing new came.
    bool ReadAvailable();
    // Writes text and a line end to the process's standard input; false when it is closed or
    // the process has ended.
    bool WriteLine(const std::string& text);
    // Waits for the process to end; its exit code, or -1 on time-out or when killed by a signal.
    int WaitForExit(std::chrono::milliseconds timeout);
    bool IsRunning();
    void Kill();
    // Everything read so far, in the order the process wrote it.
    const std::string& Output() const { return m_output; }

    // Waits up to timeout for output and reads what came; false on time-out or end of output.
    bool ReadSome(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    int m_outFd = -1;
    int m_inFd = -1;
    int m_status = 0;
    bool m_exited = false;
    std::string m_output;
    size_t m_scanned = 0;
};

} // namespace testsupport
