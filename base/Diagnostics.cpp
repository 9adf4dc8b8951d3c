#include "base/Diagnostics.h"

#include "base/TextConvert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace base {

namespace {

void WriteToStandardError(std::string_view line) {
    std::string text = "quorvantel: ";
    text.append(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::atomic<DiagnosticsBackEnd> g_backEnd{nullptr};

} // namespace

bool DebugEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("QUORVANTEL_DEBUG");
        return value && std::strcmp(value, "1") == 0;
    }();
    return enabled;
}

void DebugOutput(std::string_view utf8) {
    if (!DebugEnabled())
        return;
    DiagnosticsBackEnd backEnd = g_backEnd.load();
    (backEnd ? backEnd : WriteToStandardError)(utf8);
}

void DebugOutput(std::u16string_view text) {
    if (DebugEnabled())
        DebugOutput(std::string_view(Utf16ToUtf8(text)));
}

void SetDiagnosticsBackEnd(DiagnosticsBackEnd backEnd) {
    g_backEnd.store(backEnd);
}

} // namespace base
