#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hostsim {

// The host simulator's command line.
struct HostSimOptions {
    std::string velmora; // program to start; "" means quorvantel beside the simulator
    std::string flag = "VelmoraHost026";
    std::string search;
    std::string category; // --class
    std::string oper;
    std::optional<std::uint32_t> attach; // a running Velmora window instead of starting one
    std::int32_t signInId = 1024;
    std::string signInToken = "hostsim-token";
    bool answerSignIn = true;
    std::string title = "Ostrevan";
    std::vector<std::string> commands; // --command, run in order once the host window exists
};

// Parses the arguments after the program name. On failure returns nullopt and sets *error.
std::optional<HostSimOptions> ParseHostSimOptions(const std::vector<std::string>& arguments,
                                                  std::string* error);

// The launch command for host window hwnd: ',' for '<' and '.' for '>', e.g.
// ,run flag="VelmoraHost026" hwnd="1442" class="门窗" oper="YL"/.  Empty values are left out
// (flag and hwnd always appear). Returns "" and sets *error when a value holds a character the
// launch command cannot carry (',' '.' '"' '<' '>').
std::string BuildLaunchCommand(const HostSimOptions& options, std::uint32_t hwnd,
                               std::string* error);

// Usage text for --help and errors.
const char* HostSimUsage();

} // namespace hostsim
