#include "base/IniSettings.h"

#include "base/Folders.h"
#include "base/IniFile.h"
#include "base/TextNumbers.h"

namespace base {

namespace {

constexpr std::u16string_view kSection = u"options";

std::u16string KeyText(std::string_view key) {
    return std::u16string(key.begin(), key.end());
}

} // namespace

std::filesystem::path DefaultSettingsFile() {
    std::filesystem::path name = ExecutablePath().stem();
    if (name.empty())
        name = "quorvantel";
    name += ".ini";
    return ConfigFolder() / kOrganisationName / name;
}

IniSettings::IniSettings() : m_file(DefaultSettingsFile()) {}

IniSettings::IniSettings(std::filesystem::path file) : m_file(std::move(file)) {}

std::u16string IniSettings::GetString(std::string_view key, std::u16string_view def) const {
    std::lock_guard lock(m_mutex);
    return GetProfileString(m_file, kSection, KeyText(key), def);
}

int IniSettings::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(m_mutex);
    return GetProfileInt(m_file, kSection, KeyText(key), def);
}

bool IniSettings::SetString(std::string_view key, std::u16string_view value) {
    std::lock_guard lock(m_mutex);
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    return WriteProfileString(m_file, kSection, KeyText(key), value);
}

bool IniSettings::SetInt(std::string_view key, int value) {
    return SetString(key, DecimalText(value));
}

IniSettings& AppSettings() {
    static IniSettings store;
    return store;
}

} // namespace base
