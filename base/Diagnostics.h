#pragma once

#include <string_view>

// Diagnostic lines: timings, counters and what a request did, for whoever debugs the system.
// They carry no behaviour. Never pass secrets (the user token) here; RedactToken gives a form fit
// for them.
namespace base {

// True when the environment has QUORVANTEL_DEBUG=1; read once.
bool DebugEnabled();

// Hands one line to the back end, only when DebugEnabled(); otherwise does nothing.
void DebugOutput(std::u16string_view text);
void DebugOutput(std::string_view utf8);

// Where the lines go: standard error until the window layer puts its logging in place. The back
// end is called from any thread and must be thread-safe; nullptr restores standard error.
using DiagnosticsBackEnd = void (*)(std::string_view utf8Line);
void SetDiagnosticsBackEnd(DiagnosticsBackEnd backEnd);

} // namespace base
