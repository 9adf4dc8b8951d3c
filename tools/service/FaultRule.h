#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace service {

enum class FaultKind { Delay, Stall, DropMidBody, Truncate, Status500 };

// A fault chosen at random for each matching request: with `percent` in a hundred one of the five
// kinds, each as likely as the others, else none. The choices follow from the seed alone, so a run
// that found a problem can be played again. Delay and Stall wait between a tenth of the rule's
// delayMs and all of it.
struct ChaosFaults {
    std::uint32_t seed = 1;
    int percent = 50;
    // When the chaos ends by itself (the rule then matches nothing); none: it lasts until cleared.
    std::optional<std::chrono::steady_clock::time_point> until;
};

// A fault injected into the replies of the requests it matches. All given criteria must match.
struct FaultRule {
    std::string pathPrefix; // empty: any path
    std::string method; // empty: any verb; else exact ("Post" vs "POST" distinguishes transports)
    std::string agentContains; // empty: any User-Agent; else substring of the User-Agent header
    FaultKind kind = FaultKind::Status500;
    // Delay: wait this long, then answer normally. Stall: send the head and half the body, send
    // nothing for delayMs (or until Stop), then send the rest.
    int delayMs = 0;
    int times = -1; // how many matching requests it hits; -1 = every one
    // Set: the kind (and wait) is drawn for each request instead of being `kind` (and delayMs).
    std::optional<ChaosFaults> chaos = std::nullopt;
};

} // namespace service
