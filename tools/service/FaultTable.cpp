#include "tools/service/FaultTable.h"

namespace service {

void FaultTable::Add(FaultRule rule) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back(std::move(rule));
}

void FaultTable::Clear() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

std::optional<FaultRule> FaultTable::Take(const RecordedRequest& request) {
    std::lock_guard lock(m_mutex);
    for (FaultRule& rule : m_rules) {
        if (rule.times == 0 || !Matches(rule, request))
            continue;
        if (rule.times > 0)
            --rule.times;
        return rule;
    }
    return std::nullopt;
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
