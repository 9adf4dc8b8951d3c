#pragma once

#include "net/ProgressSink.h"

#include <mutex>
#include <vector>

namespace net::test {

struct PostedMessage {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
    bool operator==(const PostedMessage&) const = default;
};

// Records every post, from any thread.
class RecordingSink : public ProgressSink {
public:
    void Post(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
        std::lock_guard lock(m_mutex);
        m_posts.push_back({message, wparam, lparam});
    }
    std::vector<PostedMessage> Posts() const {
        std::lock_guard lock(m_mutex);
        return m_posts;
    }
    std::vector<intptr_t> Values() const {
        std::vector<intptr_t> values;
        for (const PostedMessage& post : Posts())
            values.push_back(post.lparam);
        return values;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<PostedMessage> m_posts;
};

} // namespace net::test
