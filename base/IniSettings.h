#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// The application's settings: section "options" of an INI file, by default
// $XDG_CONFIG_HOME/Ostrevan/<executable base name>.ini (XDG_CONFIG_HOME defaults to ~/.config).
// Keys are ASCII names such as "FNetUseInet". Thread-safe: workers may read while the GUI thread
// writes. Each call reads or writes the file, so another process's changes are seen.
class SettingsStore {
public:
    // The store of the default file.
    SettingsStore();
    // The store of file (tests, tools).
    explicit SettingsStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_file; }

    // The stored text, or def when the key (or the file) is missing.
    std::u16string GetString(std::string_view key, std::u16string_view def) const;
    // The stored number (leading digits after an optional sign; 0 for text without digits), or
    // def when the key is missing.
    int GetInt(std::string_view key, int def) const;
    // Stores the value, creating the folder and the file when missing; false when they cannot be
    // written.
    bool SetString(std::string_view key, std::u16string_view value);
    bool SetInt(std::string_view key, int value);

private:
    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
};

// The default settings file: $XDG_CONFIG_HOME/Ostrevan/<executable base name>.ini.
std::filesystem::path DefaultSettingsFile();

// The process-wide store of the default file.
SettingsStore& Settings();

} // namespace platform
