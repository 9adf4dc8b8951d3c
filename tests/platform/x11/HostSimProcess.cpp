#include "tests/platform/x11/HostSimProcess.h"

#include "tests/support/PumpUntil.h"

namespace host::testing {

using testsupport::PumpUntil;

std::filesystem::path HostSimProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hostsim";
}

HostSimProcess::HostSimProcess(const std::vector<std::string>& arguments)
    : m_child(HostSimProgram(), arguments) {}

void HostSimProcess::WriteLine(const std::string& line) {
    m_child.WriteLine(line);
}

std::size_t HostSimProcess::Poll() {
    m_child.ReadAvailable();
    const std::string& output = m_child.Output();
    for (std::size_t end; (end = output.find('\n', m_split)) != std::string::npos;) {
        m_lines.push_back(output.substr(m_split, end - m_split));
        m_split = end + 1;
    }
    return m_lines.size();
}

std::string HostSimProcess::WaitForLine(const std::string& text, int timeoutMs) {
    std::string found;
    PumpUntil(
        [&] {
            Poll();
            for (; m_taken < m_lines.size() && found.empty(); ++m_taken)
                if (m_lines[m_taken].find(text) != std::string::npos)
                    found = m_lines[m_taken];
            return !found.empty();
        },
        timeoutMs);
    return found;
}

} // namespace host::testing
