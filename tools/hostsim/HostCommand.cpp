#include "tools/hostsim/HostCommand.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace hostsim {

namespace {

std::string_view NextWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find_first_of(" \t\r"), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

bool ParseValue(std::string_view word, std::uint32_t hostWindow, std::uint32_t* value) {
    if (word == "hwnd" || word == "<hwnd>") {
        *value = hostWindow;
        return true;
    }
    return ParseNumber(word, value);
}

} // namespace

bool ParseNumber(std::string_view text, std::uint32_t* value) {
    bool negative = false;
    int base = 10;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    *value = negative ? 0u - parsed : parsed;
    return true;
}

std::optional<HostCommand> ParseHostCommand(std::string_view line, std::uint32_t hostWindow,
                                            std::string* error) {
    std::string_view rest = line;
    const std::string_view name = NextWord(rest);
    HostCommand command;
    if (name.empty() || name.starts_with('#'))
        return command;
    const std::vector<std::pair<std::string_view, CommandKind>> plain = {
        {"newwindow", CommandKind::NewWindow},
        {"destroy", CommandKind::Destroy},
        {"find", CommandKind::Find},
        {"quit", CommandKind::Quit}};
    for (const auto& [word, kind] : plain) {
        if (name == word && NextWord(rest).empty()) {
            command.kind = kind;
            return command;
        }
    }
    if (name == "msg" && ParseValue(NextWord(rest), hostWindow, &command.msg) &&
        ParseValue(NextWord(rest), hostWindow, &command.wparam) &&
        ParseValue(NextWord(rest), hostWindow, &command.lparam) && NextWord(rest).empty()) {
        command.kind = CommandKind::Msg;
        return command;
    }
    if (name == "attach" && ParseNumber(NextWord(rest), &command.word) && NextWord(rest).empty()) {
        command.kind = CommandKind::Attach;
        return command;
    }
    if (name == "copydata" && ParseNumber(NextWord(rest), &command.word)) {
        // The text is the rest of the line after one separating space; it may hold spaces.
        command.kind = CommandKind::CopyData;
        command.text = std::string(rest.starts_with(' ') ? rest.substr(1) : rest);
        return command;
    }
    *error = "cannot read command: " + std::string(line);
    return std::nullopt;
}

} // namespace hostsim
