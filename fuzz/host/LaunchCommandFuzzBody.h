#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// Reads the bytes (UTF-8) as the launch command the host starts the program with. Aborts when a
// reading differs from the one before for the same line, when a line is taken for two different
// tokens, or when a command with a search text also carries a start category or insert mode.
void FuzzLaunchCommand(const uint8_t* data, size_t size);

} // namespace host
