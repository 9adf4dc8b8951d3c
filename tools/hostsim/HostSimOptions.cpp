#include "tools/hostsim/HostSimOptions.h"

#include "tools/hostsim/HostCommand.h"

namespace hostsim {

namespace {

bool SetOption(HostSimOptions& options, const std::string& name, const std::string& value,
               std::string* error) {
    std::uint32_t number = 0;
    if (name == "--velmora") {
        options.velmora = value;
    } else if (name == "--flag") {
        options.flag = value;
    } else if (name == "--search") {
        options.search = value;
    } else if (name == "--class") {
        options.category = value;
    } else if (name == "--oper") {
        options.oper = value;
    } else if (name == "--title") {
        options.title = value;
    } else if (name == "--signin-token") {
        options.signInToken = value;
    } else if (name == "--command") {
        options.commands.push_back(value);
    } else if (name == "--attach" || name == "--signin-id") {
        if (!ParseNumber(value, &number)) {
            *error = name + " needs a number, not '" + value + "'";
            return false;
        }
        if (name == "--attach")
            options.attach = number;
        else
            options.signInId = static_cast<std::int32_t>(number);
    } else {
        *error = "unknown option " + name;
        return false;
    }
    return true;
}

} // namespace

std::optional<HostSimOptions> ParseHostSimOptions(const std::vector<std::string>& arguments,
                                                  std::string* error) {
    HostSimOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--no-signin") {
            options.answerSignIn = false;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            *error = name.starts_with("--") ? name + " needs a value" : "unexpected " + name;
            return std::nullopt;
        }
        if (!SetOption(options, name, arguments[++i], error))
            return std::nullopt;
    }
    return options;
}

std::string BuildLaunchCommand(const HostSimOptions& options, std::uint32_t hwnd,
                               std::string* error) {
    const std::pair<const char*, std::string> attributes[] = {
        {"flag", options.flag},      {"search", options.search}, {"hwnd", std::to_string(hwnd)},
        {"class", options.category}, {"oper", options.oper},
    };
    std::string command = ",run";
    for (const auto& [name, value] : attributes) {
        if (value.find_first_of(",.\"<>") != std::string::npos) {
            *error = std::string("the launch command cannot carry the value of ") + name + ": '" +
                     value + "' (no , . \" < > allowed)";
            return {};
        }
        if (!value.empty() || std::string_view(name) == "flag")
            command += std::string(" ") + name + "=\"" + value + "\"";
    }
    return command + "/.";
}

const char* HostSimUsage() {
    return "usage: hostsim [--velmora PATH] [--flag TEXT] [--search TEXT] [--class TEXT]\n"
           "               [--oper TEXT] [--attach WINDOWID] [--signin-id N]\n"
           "               [--signin-token TEXT] [--no-signin] [--title TEXT] [--command CMD]...\n"
           "commands (also one a line on standard input):\n"
           "  msg MSG WPARAM LPARAM   post to Velmora ('hwnd' stands for the current host window)\n"
           "  copydata WORD TEXT      send a text request (the rest of the line is the text)\n"
           "  newwindow | destroy     create a host window and make it current | destroy it\n"
           "  find | attach ID        look for the window titled Velmora-企业版 | use window ID\n"
           "  flood RATE SECONDS WORD:TEXT[|WORD:TEXT]...\n"
           "                          send RATE requests a second: 3044 1 hwnd (show), then the\n"
           "                          text requests in turn, alternately; ends with 'flood done'\n"
           "  quit\n";
}

} // namespace hostsim
