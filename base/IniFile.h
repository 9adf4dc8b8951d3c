#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Profile (INI) files with the semantics of the classic profile functions, as UTF-8 text files.
// Section and key names compare case-insensitively (ASCII) and with surrounding blanks ignored;
// sections and keys keep their order; the first of duplicate names counts. Values are read with
// surrounding blanks removed and one pair of enclosing double quotes taken off. Writes go to a
// temporary file beside the target, renamed over it, so a crash leaves the old or the new file.
namespace base {

// The value of key in section, or def when the file, the section or the key is missing.
std::u16string GetProfileString(const std::filesystem::path& file, std::u16string_view section,
                                std::u16string_view key, std::u16string_view def);

// The value read as an integer by LeadingInt32 ("12abc" is 12, "abc" is 0, beyond the 32-bit
// range saturated); def when the key is missing.
int GetProfileInt(const std::filesystem::path& file, std::u16string_view section,
                  std::u16string_view key, int def);

// Sets key in section to value, adding the section (at the end of the file) and the key (at the
// end of its section) when missing and creating the file. A missing value (std::nullopt) deletes
// the key; a missing key deletes the whole section. Deleting what is not there succeeds and
// leaves the file untouched (a missing file stays missing). False when the file cannot be
// written (its folder is not created), and, leaving the file untouched, when a name or the value
// does not fit on its line: a line break anywhere, ']' in the section, '=' in the key, or a key
// beginning with ';', '#' or '['.
bool WriteProfileString(const std::filesystem::path& file, std::u16string_view section,
                        std::optional<std::u16string_view> key,
                        std::optional<std::u16string_view> value);

} // namespace base
