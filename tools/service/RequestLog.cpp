#include "tools/service/RequestLog.h"

#include <algorithm>
#include <cctype>

namespace service {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
}

} // namespace

std::string RecordedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name))
            return value;
    return {};
}

void RequestLog::Add(RecordedRequest request) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

std::vector<RecordedRequest> RequestLog::Copy() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void RequestLog::Clear() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

} // namespace service
