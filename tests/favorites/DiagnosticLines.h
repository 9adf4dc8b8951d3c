#pragma once

#include "base/Diagnostics.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace favorites::test {

// Collects the diagnostic lines written while it lives (the test main switches them on).
class DiagnosticLines {
public:
    DiagnosticLines() {
        Lines().clear();
        base::SetDiagnosticsBackEnd(Keep);
    }
    ~DiagnosticLines() { base::SetDiagnosticsBackEnd(nullptr); }
    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;

    std::vector<std::string> Taken() const {
        std::lock_guard lock(Mutex());
        return Lines();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Keep(std::string_view line) {
        std::lock_guard lock(Mutex());
        Lines().emplace_back(line);
    }
};

} // namespace favorites::test
