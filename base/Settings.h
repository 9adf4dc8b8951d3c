#pragma once

#include <string_view>

namespace net {

// Name of the integer setting that remembers the last transport that worked.
inline constexpr std::string_view kNetStackSetting = "FNetUseInet";

// The application's integer settings of section "options", as the platform layer keeps them.
// Implementations must allow calls from several worker threads at once.
class Settings {
public:
    virtual ~Settings() = default;
    // The stored value, or defaultValue when the key is absent.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
};

} // namespace net
