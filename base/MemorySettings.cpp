#include "net/MemorySettings.h"

namespace net {

int MemorySettings::GetInt(std::string_view key, int defaultValue) const {
    std::optional<int> value = Find(key);
    return value ? *value : defaultValue;
}

void MemorySettings::SetInt(std::string_view key, int value) {
    std::lock_guard lock(m_mutex);
    m_values[std::string(key)] = value;
    ++m_writes;
}

std::optional<int> MemorySettings::Find(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

int MemorySettings::WriteCount() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

} // namespace net
