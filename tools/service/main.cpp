#include "tools/service/ReferenceService.h"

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

void Usage() {
    std::fprintf(stderr, "usage: velmora-service [--port N] [--library DIR] [--data DIR]\n"
                         "                       [--fault KIND:PATH[:MS[:TIMES]]]...\n"
                         "  KIND: delay, stall, drop, truncate or 500\n");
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

} // namespace

// Runs the reference web service until SIGINT or SIGTERM.
int main(int argc, char** argv) {
    int port = 0;
    std::string library;
    std::string data;
    std::vector<service::FaultRule> faults;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--library") == 0 && hasValue) {
            library = argv[++i];
        } else if (std::strcmp(argv[i], "--data") == 0 && hasValue) {
            data = argv[++i];
        } else if (std::strcmp(argv[i], "--fault") == 0 && hasValue) {
            std::optional<service::FaultRule> fault = ParseFault(argv[++i]);
            if (!fault) {
                Usage();
                return 2;
            }
            faults.push_back(*fault);
        } else {
            Usage();
            return 2;
        }
    }
    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    service::ReferenceService server(data, library);
    for (const service::FaultRule& fault : faults)
        server.AddFault(fault);
    server.LibraryFolder(); // make the library and its packages before the first request
    int bound = server.Start(port);
    if (bound < 0) {
        std::fprintf(stderr, "velmora-service: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
