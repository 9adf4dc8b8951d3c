#pragma once

#include <string_view>

namespace platform {

// Writes a diagnostic line to standard error under the logging category "quorvantel", only when
// the environment has QUORVANTEL_DEBUG=1; otherwise does nothing. Never pass secrets (the user
// token) here.
void DebugOutput(std::u16string_view text);
void DebugOutput(std::string_view utf8);

// True when diagnostic output is on.
bool DebugEnabled();

} // namespace platform
