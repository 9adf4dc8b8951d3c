#pragma once

#include <string>
#include <string_view>

namespace base {

// The application's settings of section "options" (keys and defaults in SettingsKeys.h).
// Implementations must allow calls from several threads at once.
class Settings {
public:
    virtual ~Settings() = default;

    // The stored text, or def when the key is absent.
    virtual std::u16string GetString(std::string_view key, std::u16string_view def) const = 0;
    // The stored number (leading digits after an optional sign, read as LeadingInt32 reads them),
    // or def when the key is absent.
    virtual int GetInt(std::string_view key, int def) const = 0;
    // Stores the value; false when it cannot be kept.
    virtual bool SetString(std::string_view key, std::u16string_view value) = 0;
    virtual bool SetInt(std::string_view key, int value) = 0;
};

} // namespace base
