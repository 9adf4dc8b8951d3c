#pragma once

#include "tools/service/FaultRule.h"
#include "tools/service/RecordedRequest.h"
#include "tools/service/SampleRandom.h"

#include <mutex>
#include <optional>
#include <vector>

namespace service {

// The fault rules in force, shared by the connection threads.
class FaultTable {
public:
    void Add(FaultRule rule);
    void Clear();
    // The first rule, in the order added, that matches the request and has hits left; its count
    // of hits is used up by one. A random rule draws the fault the request gets, possibly none,
    // from its own sequence. Nothing when no rule applies.
    std::optional<FaultRule> Take(const RecordedRequest& request);

private:
    struct Entry {
        FaultRule rule;
        SampleRandom random; // the sequence of a random rule's choices
    };
    static bool Matches(const FaultRule& rule, const RecordedRequest& request);
    // The next choice of a random rule: the fault with its wait, or nothing.
    static std::optional<FaultRule> Draw(Entry& entry);

    std::mutex m_mutex;
    std::vector<Entry> m_rules;
};

} // namespace service
