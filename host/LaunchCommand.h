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
std::optional<LaunchCommand> ParseLaunchCommand(const std::u16string& commandLine,
                                                const std::u16string& token);

// The integer value of text as the C library's text-to-integer conversion reads it: leading
// white space, an optional sign, leading digits; 0 when there are none.
std::int64_t LeadingInteger(const std::u16string& text);

} // namespace host
