#include "base/TempPath.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>
#include <sys/random.h>
#include <unistd.h>

namespace base {
namespace {

constexpr size_t kDigits = 16;

// Sixteen hexadecimal digits from the system's random source; a seeded generator stands in when
// that source cannot be read (the name is then still unique enough, O_EXCL guards the rest).
std::string RandomDigits() {
    uint64_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
        static thread_local std::mt19937_64 fallback(std::random_device{}() ^
                                                     static_cast<uint64_t>(::getpid()));
        value = fallback();
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits(kDigits, '0');
    for (size_t i = 0; i < kDigits; ++i)
        digits[i] = kHex[(value >> (4 * i)) & 0xF];
    return digits;
}

// The longest file name the folder takes; NAME_MAX when it cannot be asked.
size_t NameLimit(const std::filesystem::path& folder) {
    errno = 0;
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : static_cast<size_t>(NAME_MAX);
}

// Cuts `name` to at most `length` bytes without splitting a UTF-8 sequence.
std::string CutAtCharacter(const std::string& name, size_t length) {
    if (name.size() <= length)
        return name;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    return name.substr(0, length);
}

} // namespace

std::string TempFileName(const std::string& targetName, size_t nameLimit,
                         const std::string& digits) {
    if (targetName.empty())
        return {};
    // Keep as much of the target's name as fits; with a name limit below the extra bytes the
    // name cannot fit however it is cut, and the full extra is kept so it stays unique.
    const size_t room = nameLimit > kTempNameExtra ? nameLimit - kTempNameExtra : 0;
    return "." + CutAtCharacter(targetName, room) + "." + digits;
}

std::filesystem::path TempPathBeside(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    if (name.empty())
        return {};
    const std::filesystem::path folder = target.parent_path();
    return folder / TempFileName(name, NameLimit(folder), RandomDigits());
}

} // namespace base
