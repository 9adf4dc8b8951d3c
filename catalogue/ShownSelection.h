#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace catalogue {

// The galleries being chosen in the gallery selection, in the order of choice: a map from a key
// of three digits (the order, "001" first) followed by the gallery name, to its description.
class ShownSelection {
public:
    using Entries = std::map<std::u16string, std::u16string>;

    // The selection "Show.xml" holds: item n gets the key "%03d" of n followed by its text.
    // Empty when the file is missing or not well-formed.
    static ShownSelection Read(const std::filesystem::path& dataFolder);

    bool IsSelected(std::u16string_view name) const;
    // Selects a gallery that is not selected, under the greatest key's number plus one, or
    // removes the selected one. Returns whether it is selected now.
    bool Toggle(std::u16string_view name, std::u16string_view description);
    void Clear() { m_entries.clear(); }

    // Writes "Show.xml" anew: "root" with one "item" per entry in key order, its text the name
    // and "describe" the description. Creates the data folder; replaces the file atomically.
    bool Save(const std::filesystem::path& dataFolder) const;

    const Entries& Items() const { return m_entries; }
    // The name part of a key.
    static std::u16string_view NameOf(std::u16string_view key) { return key.substr(3); }

private:
    Entries::const_iterator Find(std::u16string_view name) const;

    Entries m_entries;
};

} // namespace catalogue
