#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace base {

// Bytes a temporary name adds to the part of the target's name it keeps: a leading '.', then
// '.' and sixteen random hexadecimal digits.
constexpr size_t kTempNameExtra = 18;

// A path in the target's folder for a new file that will be renamed over the target: a hidden
// name made of the target's file name and sixteen random hexadecimal digits, so that it is
// unique and hard to guess (create it with O_EXCL all the same, and ask again on EEXIST). Its
// file name is never longer than the longest name the folder takes (NAME_MAX when that cannot
// be asked) while the target's is not: the target's name is shortened for it, at a character
// boundary, never the target itself. An empty target name gives an empty path.
std::filesystem::path TempPathBeside(const std::filesystem::path& target);

// The temporary file name for a target file name and a folder limit, with the given random
// digits (sixteen); the pure rule behind TempPathBeside.
std::string TempFileName(const std::string& targetName, size_t nameLimit,
                         const std::string& digits);

} // namespace base
