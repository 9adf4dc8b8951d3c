#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The fields the host's launch command hands to the main window.
struct LaunchCommand {
    std::u16string searchText;
    std::uint32_t hostWindow = 0;
    std::u16string startCategory;
    std::u16string insertMode;
};

// Reads the launch command: an element "run" written with ',' for '<' and '.' for '>'. Every ','
// and '.' of the line is turned back, values included. Returns nothing when the line is not well
// formed, has no "run" element, or its "flag" differs from token (exact comparison). With a search
// text only the search and the host window are taken; otherwise category, host window and mode.
// The host window is read as the C library reads an integer; a value that no 32-bit handle can
// hold (below -2^31 or above 2^32 - 1) gives 0, a negative one in range its 32-bit pattern.
std::optional<LaunchCommand> ParseLaunchCommand(const std::u16string& commandLine,
                                                const std::u16string& token);

} // namespace host
