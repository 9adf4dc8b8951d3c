#pragma once

#include "net/Settings.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace net {

// Settings held in memory, for tests and tools; counts writes so a caller can see whether one
// happened.
class MemorySettings : public Settings {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    // The stored value, or nothing when the key was never written.
    std::optional<int> Find(std::string_view key) const;
    int WriteCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int, std::less<>> m_values;
    int m_writes = 0;
};

} // namespace net
