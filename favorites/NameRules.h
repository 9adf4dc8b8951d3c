#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rules the favorites dialogs apply to the names a user types (folder and block names) and
// to the file names they send.
namespace favorites {

// A typed name holds at most this many characters (UTF-16 units).
inline constexpr size_t kMaxNameLength = 50;

// False when name holds one of the characters that a favorites name may not hold (? 、 \ / * " <
// > | % : ； ; & . 。), either of the sequences "……" and "——", or NUL; a single … or — is fine.
// Such a name never is ".", ".." or holds a path separator, so it is always one path component.
bool IsValidName(std::u16string_view name);

// name without the spaces at both ends.
std::u16string TrimSpaces(std::u16string_view name);

// "收藏夹n" for the smallest n >= 1 that no name in taken has.
std::u16string DefaultFolderName(const std::vector<std::u16string>& taken);

// The file name a collected block travels under: name in lower case (ASCII letters), with
// ".dwg" appended unless it already ends in ".dwg".
std::u16string CollectedFileName(std::u16string_view name);

// The file name a block is renamed to: newName with ".dwg" appended unless its last four
// characters, lower-cased, are ".dwg" (so "x.DWG" stays as it is).
std::u16string RenamedBlockFileName(std::u16string_view newName);

} // namespace favorites
