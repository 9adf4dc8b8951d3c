#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostsim {

enum class CommandKind { None, Msg, CopyData, NewWindow, Destroy, Find, Attach, Quit };

// One command of the host simulator.
struct HostCommand {
    CommandKind kind = CommandKind::None;
    std::uint32_t msg = 0;    // Msg
    std::uint32_t wparam = 0; // Msg
    std::uint32_t lparam = 0; // Msg
    std::uint32_t word = 0;   // CopyData: the data word; Attach: the window
    std::string text;         // CopyData: the rest of the line, spaces kept
};

// A number in decimal, 0x-hexadecimal or negative decimal (-1 is 0xFFFFFFFF). False for
// anything else, trailing characters included.
bool ParseNumber(std::string_view text, std::uint32_t* value);

// Parses one line. "hwnd" or "<hwnd>" as a number stands for hostWindow. A blank line or one
// starting with '#' gives kind None. Returns nullopt and sets *error for anything else unknown.
std::optional<HostCommand> ParseHostCommand(std::string_view line, std::uint32_t hostWindow,
                                            std::string* error);

} // namespace hostsim
