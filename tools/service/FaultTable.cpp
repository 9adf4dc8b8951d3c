#include "tools/service/FaultTable.h"

namespace service {

void FaultTable::Add(FaultRule rule) {
    std::lock_guard lock(m_mutex);
    const std::uint32_t seed = rule.chaos ? rule.chaos->seed : 0;
    m_rules.push_back({std::move(rule), SampleRandom(seed)});
}

void FaultTable::Clear() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

std::optional<FaultRule> FaultTable::Take(const RecordedRequest& request) {
    std::lock_guard lock(m_mutex);
    for (Entry& entry : m_rules) {
        FaultRule& rule = entry.rule;
        if (rule.times == 0 || !Matches(rule, request))
            continue;
        if (rule.chaos && rule.chaos->until &&
            std::chrono::steady_clock::now() >= *rule.chaos->until)
            continue;
        if (rule.times > 0)
            --rule.times;
        return rule.chaos ? Draw(entry) : rule;
    }
    return std::nullopt;
}

std::optional<FaultRule> FaultTable::Draw(Entry& entry) {
    static constexpr FaultKind kKinds[] = {FaultKind::Delay, FaultKind::Stall,
                                           FaultKind::DropMidBody, FaultKind::Truncate,
                                           FaultKind::Status500};
    // Every request takes the same number of draws, so one request's choice never shifts the
    // next one's.
    const bool hit = entry.random.Below(100) < entry.rule.chaos->percent;
    const FaultKind kind = kKinds[entry.random.Below(std::size(kKinds))];
    const int wait = entry.random.Between(entry.rule.delayMs / 10, entry.rule.delayMs);
    if (!hit)
        return std::nullopt;
    FaultRule fault = entry.rule;
    fault.chaos.reset();
    fault.kind = kind;
    fault.delayMs = wait;
    return fault;
}

bool FaultTable::Matches(const FaultRule& rule, const RecordedRequest& request) {
    if (!request.path.starts_with(rule.pathPrefix))
        return false;
    if (!rule.method.empty() && rule.method != request.method)
        return false;
    return rule.agentContains.empty() ||
           request.Header("User-Agent").find(rule.agentContains) != std::string::npos;
}

} // namespace service
