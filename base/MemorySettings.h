#pragma once

#include "base/Settings.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace base {

// Settings held in memory, for tests and tools; counts writes so a caller can see whether one
// happened.
class MemorySettings : public Settings {
public:
    std::u16string GetString(std::string_view key, std::u16string_view def) const override;
    int GetInt(std::string_view key, int def) const override;
    bool SetString(std::string_view key, std::u16string_view value) override;
    bool SetInt(std::string_view key, int value) override;

    // The stored value read as a number, or nothing when the key was never written.
    std::optional<int> Find(std::string_view key) const;
    int WriteCount() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::u16string, std::less<>> m_values;
    int m_writes = 0;
};

} // namespace base
