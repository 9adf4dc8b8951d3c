#include "platform/Settings.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace platform {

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
    return ConfigFolder() / "Ostrevan" / name;
}

SettingsStore::SettingsStore() : m_file(DefaultSettingsFile()) {}

SettingsStore::SettingsStore(std::filesystem::path file) : m_file(std::move(file)) {}

std::u16string SettingsStore::GetString(std::string_view key, std::u16string_view def) const {
    std::lock_guard lock(m_mutex);
    return GetProfileString(m_file, kSection, KeyText(key), def);
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(m_mutex);
    return GetProfileInt(m_file, kSection, KeyText(key), def);
}

bool SettingsStore::SetString(std::string_view key, std::u16string_view value) {
    std::lock_guard lock(m_mutex);
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    return WriteProfileString(m_file, kSection, KeyText(key), value);
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    std::string digits = std::to_string(value);
    return SetString(key, std::u16string(digits.begin(), digits.end()));
}

SettingsStore& Settings() {
    static SettingsStore store;
    return store;
}

} // namespace platform
