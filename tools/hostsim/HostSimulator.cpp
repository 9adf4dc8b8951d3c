#include "tools/hostsim/HostSimulator.h"

#include "base/Redact.h"
#include "base/TextConvert.h"
#include "host/HostProtocol.h"
#include "host/HostWire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hostsim {

namespace {

constexpr char kVelmoraTitle[] = "Velmora-企业版";
// How often the loop wakes without input to look after the started Velmora.
constexpr int kChildCheckMs = 100;

std::uint32_t Current(const std::vector<std::uint32_t>& windows) {
    return windows.empty() ? 0 : windows.back();
}

} // namespace

void PrintLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

HostSimulator::HostSimulator(HostSimOptions options, std::string programFolder)
    : m_options(std::move(options)), m_programFolder(std::move(programFolder)) {}

int HostSimulator::Run() {
    if (!Start())
        return 1;
    while (!m_quit && !m_x.Broken()) {
        while (auto event = m_x.NextEvent())
            HandleEvent(*event);
        pollfd fds[2] = {{m_x.Fd(), POLLIN, 0}, {m_inputOpen ? 0 : -1, POLLIN, 0}};
        if (poll(fds, 2, UntilFloodStep(kChildCheckMs)) < 0 && errno != EINTR)
            break;
        if (fds[1].revents != 0 && !ReadInput())
            m_inputOpen = false;
        PumpFlood();
        CheckChild();
    }
    return m_x.Broken() && !m_quit ? 1 : 0;
}

bool HostSimulator::Start() {
    if (!m_x.Connected()) {
        PrintLine("error: cannot connect to the X display");
        return false;
    }
    HostCommand newWindow;
    newWindow.kind = CommandKind::NewWindow;
    Execute(newWindow);
    if (m_windows.empty())
        return false;
    if (m_options.attach) {
        m_velmora = *m_options.attach;
        PrintLine("velmora " + std::to_string(m_velmora));
    } else if (!LaunchVelmora()) {
        return false;
    }
    for (const std::string& line : m_options.commands)
        Execute(line);
    return true;
}

bool HostSimulator::LaunchVelmora() {
    std::string error;
    const std::string launch = BuildLaunchCommand(m_options, Current(m_windows), &error);
    if (launch.empty()) {
        PrintLine("error: " + error);
        return false;
    }
    const std::string program =
        m_options.velmora.empty() ? m_programFolder + "/quorvantel" : m_options.velmora;
    // The launch command goes as one argument; split at its spaces it would read the same.
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(launch.c_str()), nullptr};
    if (posix_spawn(&m_child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        PrintLine("error: cannot start " + program);
        m_child = -1;
        return false;
    }
    PrintLine("velmora started pid=" + std::to_string(m_child) + " command=" + launch);
    return true;
}

void HostSimulator::Execute(const std::string& line) {
    std::string error;
    const auto command = ParseHostCommand(line, Current(m_windows), &error);
    if (!command) {
        PrintLine("error: " + error);
        return;
    }
    Execute(*command);
}

void HostSimulator::Execute(const HostCommand& command) {
    switch (command.kind) {
    case CommandKind::Msg:
        if (NeedVelmora() && !m_x.Post(m_velmora, command.msg, command.wparam, command.lparam))
            PrintLine("error: cannot post to " + std::to_string(m_velmora));
        break;
    case CommandKind::CopyData:
        SendCopyData(command.word, command.text);
        break;
    case CommandKind::NewWindow: {
        const std::uint32_t window = m_x.CreateHostWindow(m_options.title);
        if (window == 0) {
            PrintLine("error: cannot create a host window");
            return;
        }
        m_windows.push_back(window);
        PrintLine("window " + std::to_string(window));
        break;
    }
    case CommandKind::Destroy:
        DestroyCurrent();
        break;
    case CommandKind::Find:
        FindVelmora();
        break;
    case CommandKind::Attach:
        m_velmora = command.word;
        PrintLine("velmora " + std::to_string(m_velmora));
        break;
    case CommandKind::Quit:
        m_quit = true;
        break;
    case CommandKind::Flood:
        if (!NeedVelmora())
            break;
        m_flood = command;
        m_floodStart = std::chrono::steady_clock::now();
        m_floodSent = 0;
        PrintLine("flood started rate=" + std::to_string(command.rate) +
                  " seconds=" + std::to_string(command.seconds));
        break;
    case CommandKind::None:
        break;
    }
}

bool HostSimulator::NeedVelmora() {
    if (m_velmora == 0)
        PrintLine("error: Velmora's window is not known yet (use find or attach)");
    return m_velmora != 0;
}

void HostSimulator::SendCopyData(std::uint32_t word, const std::string& text) {
    if (!NeedVelmora())
        return;
    const std::uint32_t property = m_x.SendCopyData(m_velmora, Current(m_windows), word, text);
    if (property == 0) {
        PrintLine("error: cannot send copydata to " + std::to_string(m_velmora));
        return;
    }
    m_pending[property] = word;
}

void HostSimulator::PumpFlood() {
    if (!m_flood)
        return;
    const std::uint32_t total = m_flood->rate * m_flood->seconds;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - m_floodStart);
    // Step i is due i / rate seconds after the start; a late loop catches up at once.
    const auto due = std::min<std::uint64_t>(
        total, static_cast<std::uint64_t>(elapsed.count()) * m_flood->rate / 1000 + 1);
    for (; m_floodSent < due; ++m_floodSent) {
        const HostCommand step = FloodStep(*m_flood, m_floodSent, Current(m_windows));
        Execute(step);
        // Replies are read between steps, so the host's queue never backs up behind the flood.
        while (auto event = m_x.NextEvent())
            HandleEvent(*event);
    }
    if (m_floodSent == total) {
        PrintLine("flood done sent=" + std::to_string(m_floodSent));
        m_flood.reset();
    }
}

int HostSimulator::UntilFloodStep(int limit) const {
    if (!m_flood)
        return limit;
    const auto next =
        m_floodStart + std::chrono::milliseconds(std::uint64_t{m_floodSent} * 1000 / m_flood->rate);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                          next - std::chrono::steady_clock::now())
                          .count();
    return static_cast<int>(std::clamp<long long>(wait, 0, limit));
}

void HostSimulator::DestroyCurrent() {
    if (m_windows.empty()) {
        PrintLine("error: no host window to destroy");
        return;
    }
    const std::uint32_t window = m_windows.back();
    m_windows.pop_back();
    m_x.DestroyWindow(window);
    PrintLine("destroyed " + std::to_string(window));
}

void HostSimulator::FindVelmora() {
    const std::uint32_t window = m_x.FindWindowTitled(kVelmoraTitle);
    if (window == 0) {
        PrintLine("find: none");
        return;
    }
    m_velmora = window;
    PrintLine("velmora " + std::to_string(m_velmora));
}

void HostSimulator::HandleEvent(const HostEvent& event) {
    if (event.kind == HostEvent::Kind::Reply) {
        const auto it = m_pending.find(event.data[2]);
        const std::string word = it == m_pending.end() ? "?" : std::to_string(it->second);
        if (it != m_pending.end())
            m_pending.erase(it);
        PrintLine("reply " + word + " result=" + std::to_string(event.data[1]));
    } else if (event.data[0] == host::kHostNotifyMessage) {
        HandleNotify(event);
    } else {
        PrintLine("message " + std::to_string(event.data[0]) + " wparam=" +
                  std::to_string(event.data[1]) + " lparam=" + std::to_string(event.data[2]));
    }
}

void HostSimulator::HandleNotify(const HostEvent& event) {
    const std::uint32_t sender = event.data[1];
    const std::uint32_t code = event.data[2];
    if (m_velmora == 0 && sender != 0) {
        m_velmora = sender;
        PrintLine("velmora " + std::to_string(m_velmora));
    }
    // The system writes the text before it posts, so the text is in place by now.
    PrintLine("1128 wparam=" + std::to_string(sender) + " code=" + std::to_string(code) +
              " text=" + m_x.WindowText(event.window));
    if (code == host::kCodeSignIn && m_options.answerSignIn)
        AnswerSignIn(sender);
}

void HostSimulator::AnswerSignIn(std::uint32_t velmora) {
    // The token goes first, so the system holds it by the time the id ends its wait.
    const std::string id = std::to_string(m_options.signInId);
    m_velmora = velmora;
    SendCopyData(host::kCopyUser, id + "&^&" + m_options.signInToken);
    m_x.Post(velmora, host::kHostCommandMessage, host::kCommandSignedIn,
             static_cast<std::uint32_t>(m_options.signInId));
    PrintLine("signin answered id=" + id +
              " token=" + base::RedactToken(base::Utf8ToUtf16(m_options.signInToken)));
}

bool HostSimulator::ReadInput() {
    char buffer[4096];
    const ssize_t count = read(0, buffer, sizeof(buffer));
    if (count <= 0)
        return count < 0 && errno == EINTR;
    m_input.append(buffer, static_cast<std::size_t>(count));
    for (std::size_t end; (end = m_input.find('\n')) != std::string::npos;) {
        std::string line = m_input.substr(0, end);
        m_input.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Execute(line);
        if (m_quit)
            break;
    }
    return true;
}

void HostSimulator::CheckChild() {
    int status = 0;
    if (m_child <= 0 || waitpid(m_child, &status, WNOHANG) != m_child)
        return;
    m_child = -1;
    PrintLine(WIFEXITED(status) ? "velmora exited status=" + std::to_string(WEXITSTATUS(status))
                                : "velmora exited signal=" + std::to_string(WTERMSIG(status)));
}

} // namespace hostsim
