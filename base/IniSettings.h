#pragma once

#include "base/Settings.h"

#include <filesystem>
#include <mutex>

namespace base {

// The settings kept in section "options" of an INI file, by default
// $XDG_CONFIG_HOME/Ostrevan/<executable base name>.ini (XDG_CONFIG_HOME defaults to ~/.config).
// Thread-safe: workers may read while the GUI thread writes. Each call reads or writes the file,
// so another process's changes are seen.
class IniSettings : public Settings {
public:
    // The settings of the default file.
    IniSettings();
    // The settings of file (tests, tools).
    explicit IniSettings(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_file; }

    std::u16string GetString(std::string_view key, std::u16string_view def) const override;
    int GetInt(std::string_view key, int def) const override;
    // Stores the value, creating the folder and the file when missing; false when they cannot be
    // written.
    bool SetString(std::string_view key, std::u16string_view value) override;
    bool SetInt(std::string_view key, int value) override;

private:
    std::filesystem::path m_file;
    mutable std::mutex m_mutex;
};

// The default settings file: $XDG_CONFIG_HOME/Ostrevan/<executable base name>.ini.
std::filesystem::path DefaultSettingsFile();

// The process-wide settings of the default file.
IniSettings& AppSettings();

} // namespace base
