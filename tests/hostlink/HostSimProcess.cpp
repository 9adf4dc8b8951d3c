#include "tests/hostlink/HostSimProcess.h"

#include "tests/hostlink/PumpUntil.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hostlink::testing {

std::filesystem::path HostSimProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hostsim";
}

HostSimProcess::HostSimProcess(const std::vector<std::string>& arguments) {
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    const std::string program = HostSimProgram().string();
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_in = in[1];
    m_out = out[0];
    fcntl(m_out, F_SETFL, O_NONBLOCK);
}

HostSimProcess::~HostSimProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    close(m_in);
    close(m_out);
}

void HostSimProcess::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = write(m_in, text.data(), text.size());
}

std::size_t HostSimProcess::Poll() {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(m_out, buffer, sizeof(buffer))) > 0) {
        m_partial.append(buffer, static_cast<std::size_t>(count));
    }
    for (std::size_t end; (end = m_partial.find('\n')) != std::string::npos;) {
        m_lines.push_back(m_partial.substr(0, end));
        m_partial.erase(0, end + 1);
    }
    return m_lines.size();
}

std::string HostSimProcess::WaitForLine(const std::string& text, int timeoutMs) {
    std::string found;
    PumpUntil(
        [&] {
            Poll();
            for (; m_taken < m_lines.size() && found.empty(); ++m_taken) {
                if (m_lines[m_taken].find(text) != std::string::npos) {
                    found = m_lines[m_taken];
                }
            }
            return !found.empty();
        },
        timeoutMs);
    return found;
}

std::string HostSimProcess::Output() const {
    std::string all;
    for (const std::string& line : m_lines) {
        all += line + "\n";
    }
    return all + m_partial;
}

} // namespace hostlink::testing
