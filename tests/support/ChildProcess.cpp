#include "tests/support/ChildProcess.h"

#include "base/WriteAll.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
    // A child that ended before reading its input must not end the test with SIGPIPE; a failed
    // write shows up as WriteLine's result instead.
    signal(SIGPIPE, SIG_IGN);
    int fds[2];
    int in[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    if (pipe2(in, O_CLOEXEC) != 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        std::string path = program.string();
        argv.push_back(path.data());
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    close(in[0]);
    m_outFd = fds[0];
    m_inFd = in[1];
}

ChildProcess::~ChildProcess() {
    Kill();
    if (m_outFd >= 0)
        close(m_outFd);
    if (m_inFd >= 0)
        close(m_inFd);
}

bool ChildProcess::ReadSome(std::chrono::milliseconds timeout) {
    if (m_outFd < 0)
        return false;
    pollfd p{m_outFd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    char buffer[4096];
    ssize_t n = read(m_outFd, buffer, sizeof buffer);
    if (n <= 0) {
        close(m_outFd);
        m_outFd = -1;
        return false;
    }
    m_output.append(buffer, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::ReadAvailable() {
    bool any = false;
    while (ReadSome(std::chrono::milliseconds(0)))
        any = true;
    return any;
}

bool ChildProcess::WriteLine(const std::string& text) {
    if (m_inFd < 0)
        return false;
    return base::WriteAll(m_inFd, text + "\n") == 0;
}

bool ChildProcess::WaitForLine(const std::string& text, std::chrono::milliseconds timeout,
                               std::string* line) {
    Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        size_t end;
        while ((end = m_output.find('\n', m_scanned)) != std::string::npos) {
            std::string current = m_output.substr(m_scanned, end - m_scanned);
            m_scanned = end + 1;
            if (current.find(text) != std::string::npos) {
                if (line)
                    *line = current;
                return true;
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || (!ReadSome(left) && m_outFd < 0))
            return false;
    }
}

bool ChildProcess::IsRunning() {
    if (m_pid <= 0 || m_exited)
        return false;
    pid_t r = waitpid(m_pid, &m_status, WNOHANG);
    if (r == m_pid)
        m_exited = true;
    return !m_exited;
}

int ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    while (IsRunning()) {
        if (Clock::now() >= deadline)
            return -1;
        // Drain output so a chatty child never blocks on a full pipe.
        if (!ReadSome(std::chrono::milliseconds(20)))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (m_pid <= 0 || !WIFEXITED(m_status))
        return -1;
    return WEXITSTATUS(m_status);
}

void ChildProcess::Kill() {
    if (IsRunning()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
        m_exited = true;
    }
}

} // namespace testsupport
