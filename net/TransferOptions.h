#pragma once

#include <chrono>
#include <cstddef>

namespace net {

// Limits every transfer keeps, so that a dead or stalled server cannot hold a worker forever.
struct TransferOptions {
    // How long establishing the connection may take.
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    // A transfer during which no byte moves for this long is aborted (checked about once a second).
    std::chrono::milliseconds stallTimeout{std::chrono::seconds(30)};
    // A reply kept in memory (the answer to a post or an upload) longer than this fails its
    // request as soon as it grows past it. The replies read are far smaller; a runaway or hostile
    // one must not take the memory. Downloads go to files and are not held to it.
    size_t maxReplyBytes = size_t(32) << 20;
};

} // namespace net
