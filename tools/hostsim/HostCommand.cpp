#include "tools/hostsim/HostCommand.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "host/HostProtocol.h"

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

// The requests of a flood: "WORD:TEXT" items separated by '|', at least one.
bool ParseFloodRequests(std::string_view text,
                        std::vector<std::pair<std::uint32_t, std::string>>* requests) {
    for (;;) {
        const std::size_t bar = text.find('|');
        const std::string_view item = text.substr(0, bar);
        const std::size_t colon = item.find(':');
        std::uint32_t word = 0;
        if (colon == std::string_view::npos || !ParseNumber(item.substr(0, colon), &word))
            return false;
        requests->emplace_back(word, std::string(item.substr(colon + 1)));
        if (bar == std::string_view::npos)
            return true;
        text.remove_prefix(bar + 1);
    }
}

} // namespace

HostCommand FloodStep(const HostCommand& flood, std::uint32_t index, std::uint32_t hostWindow) {
    HostCommand step;
    if (index % 2 == 0 || flood.requests.empty()) {
        step.kind = CommandKind::Msg;
        step.msg = host::kHostCommandMessage;
        step.wparam = host::kCommandShow;
        step.lparam = hostWindow;
        return step;
    }
    const auto& [word, text] = flood.requests[(index / 2) % flood.requests.size()];
    step.kind = CommandKind::CopyData;
    step.word = word;
    step.text = text;
    return step;
}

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
    if (name == "flood" && ParseNumber(NextWord(rest), &command.rate) && command.rate > 0 &&
        ParseNumber(NextWord(rest), &command.seconds) && command.seconds > 0) {
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start != std::string_view::npos &&
            ParseFloodRequests(rest.substr(start), &command.requests)) {
            command.kind = CommandKind::Flood;
            return command;
        }
    }
    *error = "cannot read command: " + std::string(line);
    return std::nullopt;
}

} // namespace hostsim
