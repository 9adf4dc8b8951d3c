#include "tools/service/ReferenceService.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The longest wait of a random delay or stall: long enough to be felt, short enough that a
// client's own time-outs are not what a run measures.
constexpr int kChaosWaitMs = 2000;

void Usage() {
    std::fprintf(stderr, "usage: velmora-service [--port N] [--library DIR] [--data DIR]\n"
                         "                       [--fault KIND:PATH[:MS[:TIMES]]]...\n"
                         "                       [--chaos SEED[:PERCENT[:SECONDS]]]\n"
                         "                       [--user ID:TOKEN]... [--intake-busy MS[:WORD]]\n"
                         "  KIND: delay, stall, drop, truncate or 500\n"
                         "  without --user the user 1024 with the token \"token\" is known\n"
                         "  SIGUSR1 clears every fault, SIGUSR2 restores the command line's\n");
}

// A fault from the command line: kind, path prefix, then optionally the wait in milliseconds and
// how many requests it hits (every one when left out).
std::optional<service::FaultRule> ParseFault(const std::string& text) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? colon : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;
    static const std::pair<const char*, service::FaultKind> kinds[] = {
        {"delay", service::FaultKind::Delay},      {"stall", service::FaultKind::Stall},
        {"drop", service::FaultKind::DropMidBody}, {"truncate", service::FaultKind::Truncate},
        {"500", service::FaultKind::Status500},
    };
    service::FaultRule rule;
    bool known = false;
    for (const auto& [name, kind] : kinds)
        if (parts[0] == name) {
            rule.kind = kind;
            known = true;
        }
    if (!known)
        return std::nullopt;
    rule.pathPrefix = parts[1];
    if (parts.size() > 2)
        rule.delayMs = std::atoi(parts[2].c_str());
    if (parts.size() > 3)
        rule.times = std::atoi(parts[3].c_str());
    return rule;
}

// A fault from the command line; random faults end this many seconds after they are put in
// force (0: never).
struct CommandLineFault {
    service::FaultRule rule;
    int seconds = 0;
};

// Random faults on every path from the command line: the seed, then optionally how many requests
// in a hundred get a fault (50 when left out) and after how many seconds the faults end (never
// when left out or 0).
std::optional<CommandLineFault> ParseChaos(const std::string& text) {
    unsigned seed = 0;
    int percent = 50;
    int seconds = 0;
    char rest = 0;
    if (text.find_first_not_of("0123456789:") != std::string::npos)
        return std::nullopt;
    const int read = std::sscanf(text.c_str(), "%u:%d:%d%c", &seed, &percent, &seconds, &rest);
    if (read < 1 || read > 3 || percent < 0 || percent > 100 || seconds < 0)
        return std::nullopt;
    service::FaultRule rule;
    rule.delayMs = kChaosWaitMs;
    rule.chaos = service::ChaosFaults{seed, percent, std::nullopt};
    return CommandLineFault{rule, seconds};
}

// A favorites user from the command line: the user id, a colon, the token (which may hold colons).
std::optional<std::pair<std::string, std::string>> ParseUser(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == 0 || colon == std::string::npos || colon + 1 == text.size())
        return std::nullopt;
    return std::pair(text.substr(0, colon), text.substr(colon + 1));
}

// The busy intake from the command line: how long an uploaded old collection keeps the service
// busy, then optionally the word the status call answers afterwards ("0" when left out).
std::optional<service::IntakeSettings> ParseIntake(const std::string& text) {
    size_t colon = text.find(':');
    const std::string ms = text.substr(0, colon);
    if (ms.empty() || ms.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    service::IntakeSettings settings;
    settings.busyMs = std::strtoull(ms.c_str(), nullptr, 10);
    if (colon != std::string::npos)
        settings.settledWord = text.substr(colon + 1);
    return settings;
}

// Puts the command line's faults in force, in their order; random ones start their sequence
// from the seed and their time from now.
void AddFaults(service::ReferenceService& server, const std::vector<CommandLineFault>& faults) {
    for (CommandLineFault fault : faults) {
        if (fault.rule.chaos && fault.seconds > 0)
            fault.rule.chaos->until =
                std::chrono::steady_clock::now() + std::chrono::seconds(fault.seconds);
        server.AddFault(fault.rule);
    }
}

// What the command line asks for.
struct Options {
    int port = 0;
    std::string library;
    std::string data;
    std::vector<CommandLineFault> faults;
    std::vector<std::pair<std::string, std::string>> users; // id, token
    service::IntakeSettings intake;
};

// Takes one option with its value; false when the option is unknown or its value malformed.
bool TakeOption(const std::string& name, const std::string& value, Options& options) {
    if (name == "--port") {
        options.port = std::atoi(value.c_str());
    } else if (name == "--library") {
        options.library = value;
    } else if (name == "--data") {
        options.data = value;
    } else if (name == "--fault") {
        std::optional<service::FaultRule> fault = ParseFault(value);
        if (fault)
            options.faults.push_back({*fault, 0});
        return fault.has_value();
    } else if (name == "--chaos") {
        std::optional<CommandLineFault> chaos = ParseChaos(value);
        if (chaos)
            options.faults.push_back(*chaos);
        return chaos.has_value();
    } else if (name == "--user") {
        std::optional<std::pair<std::string, std::string>> user = ParseUser(value);
        if (user)
            options.users.push_back(*user);
        return user.has_value();
    } else if (name == "--intake-busy") {
        std::optional<service::IntakeSettings> intake = ParseIntake(value);
        if (intake)
            options.intake = *intake;
        return intake.has_value();
    } else {
        return false;
    }
    return true;
}

} // namespace

// Runs the reference web service until SIGINT or SIGTERM.
int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc || !TakeOption(argv[i], argv[i + 1], options)) {
            Usage();
            return 2;
        }
    }
    // The demo's host signs in the user 1024 with the token "token".
    if (options.users.empty())
        options.users.emplace_back("1024", "token");
    // Block the stop and fault signals before any thread starts, so only sigwait below receives
    // them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1);
    sigaddset(&stopSignals, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    service::ReferenceService server(options.data, options.library);
    AddFaults(server, options.faults);
    for (const auto& [id, token] : options.users)
        server.Favorites().AddUser(id, token);
    server.Favorites().SetIntake(options.intake);
    server.LibraryFolder(); // make the library and its packages before the first request
    int bound = server.Start(options.port);
    if (bound < 0) {
        std::fprintf(stderr, "velmora-service: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    // SIGUSR1 clears every fault, SIGUSR2 puts the command line's back from their start.
    while (sigwait(&stopSignals, &received) == 0 && (received == SIGUSR1 || received == SIGUSR2)) {
        server.ClearFaults();
        if (received == SIGUSR2)
            AddFaults(server, options.faults);
        std::printf(received == SIGUSR1 ? "faults cleared\n" : "faults restored\n");
        std::fflush(stdout);
    }
    server.Stop();
    return 0;
}
