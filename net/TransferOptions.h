#pragma once

#include <chrono>

namespace net {

// Limits every transfer keeps, so that a dead or stalled server cannot hold a worker forever.
struct TransferOptions {
    // How long establishing the connection may take.
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    // A transfer during which no byte moves for this long is aborted (checked about once a second).
    std::chrono::milliseconds stallTimeout{std::chrono::seconds(30)};
};

} // namespace net
