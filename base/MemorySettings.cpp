#include "base/MemorySettings.h"

#include "base/TextNumbers.h"

namespace base {

std::u16string MemorySettings::GetString(std::string_view key, std::u16string_view def) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    return it == m_values.end() ? std::u16string(def) : it->second;
}

int MemorySettings::GetInt(std::string_view key, int def) const {
    std::optional<int> value = Find(key);
    return value ? *value : def;
}

bool MemorySettings::SetString(std::string_view key, std::u16string_view value) {
    std::lock_guard lock(m_mutex);
    m_values[std::string(key)] = std::u16string(value);
    ++m_writes;
    return true;
}

bool MemorySettings::SetInt(std::string_view key, int value) {
    return SetString(key, DecimalText(value));
}

std::optional<int> MemorySettings::Find(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return LeadingInt32(it->second);
}

int MemorySettings::WriteCount() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

} // namespace base
