#pragma once

#include <string>

namespace service {

enum class FaultKind { Delay, Stall, DropMidBody, Truncate, Status500 };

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
};

} // namespace service
