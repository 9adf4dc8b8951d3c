#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostsim {

enum class CommandKind { None, Msg, CopyData, NewWindow, Destroy, Find, Attach, Quit, Flood };

// One command of the host simulator.
struct HostCommand {
    CommandKind kind = CommandKind::None;
    std::uint32_t msg = 0;    // Msg
    std::uint32_t wparam = 0; // Msg
    std::uint32_t lparam = 0; // Msg
    std::uint32_t word = 0;   // CopyData: the data word; Attach: the window
    std::string text;         // CopyData: the rest of the line, spaces kept
    // Flood: sends per second, for how many seconds, and the text requests it takes in turn.
    std::uint32_t rate = 0;
    std::uint32_t seconds = 0;
    std::vector<std::pair<std::uint32_t, std::string>> requests;
};

// Step `index` (from 0) of a flood: the even steps show Velmora for the host window (3044 with
// wparam 1, which only shows and refreshes it), the odd ones send the flood's text requests in
// turn. A flood takes rate × seconds steps.
HostCommand FloodStep(const HostCommand& flood, std::uint32_t index, std::uint32_t hostWindow);

// A number in decimal, 0x-hexadecimal or negative decimal (-1 is 0xFFFFFFFF). False for
// anything else, trailing characters included.
bool ParseNumber(std::string_view text, std::uint32_t* value);

// Parses one line. "flood RATE SECONDS WORD:TEXT[|WORD:TEXT]..." reads its requests from the rest
// of the line (texts may hold spaces, not '|'). "hwnd" or "<hwnd>" as a number stands for
// hostWindow. A blank line or one starting with '#' gives kind None. Returns nullopt and sets
// *error for anything else unknown.
std::optional<HostCommand> ParseHostCommand(std::string_view line, std::uint32_t hostWindow,
                                            std::string* error);

} // namespace hostsim
