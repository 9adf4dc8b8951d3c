#pragma once

#include "base/TextConvert.h"
#include "net/Transport.h"
#include "net/WebClient.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace favorites::test {

// What the stand-in transports saw and answer: one line per attempt, "post <url>" or
// "upload <stack> <url> <file>". Each attempt takes the next scripted answer, or, when the script
// is used up, succeeds or fails as told with reply.
struct Wire {
    struct Step {
        bool succeeds = true;
        std::u16string reply;
    };
    std::vector<std::string> attempts;
    std::deque<Step> script;
    bool succeeds = true;
    std::u16string reply;

    bool Take(std::u16string* into) {
        bool ok = succeeds;
        *into = reply;
        if (!script.empty()) {
            ok = script.front().succeeds;
            *into = script.front().reply;
            script.pop_front();
        }
        return ok;
    }
};

class StandInTransport : public net::Transport {
public:
    StandInTransport(int stack, Wire& wire) : m_stack(stack), m_wire(wire) {}
    bool Post(const net::PostJob& job) override {
        m_wire.attempts.push_back("post " + base::Utf16ToUtf8(job.url));
        return m_wire.Take(job.reply);
    }
    bool Download(const net::DownloadJob&) override { return false; }
    bool Upload(const net::UploadJob& job) override {
        m_wire.attempts.push_back("upload " + std::to_string(m_stack) + " " +
                                  base::Utf16ToUtf8(job.url) + " " + job.file.string());
        return m_wire.Take(job.reply);
    }

private:
    int m_stack;
    Wire& m_wire;
};

// The three stacks of a client, all answering from wire.
inline net::WebClient::Transports StandInTransports(Wire& wire) {
    net::WebClient::Transports transports;
    for (int i = 0; i < 3; ++i)
        transports[i] = std::make_unique<StandInTransport>(i, wire);
    return transports;
}

} // namespace favorites::test
