#pragma once

#include "tools/service/FaultRule.h"
#include "tools/service/RecordedRequest.h"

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
    // of hits is used up by one. Nothing when no rule applies.
    std::optional<FaultRule> Take(const RecordedRequest& request);

private:
    static bool Matches(const FaultRule& rule, const RecordedRequest& request);

    std::mutex m_mutex;
    std::vector<FaultRule> m_rules;
};

} // namespace service
