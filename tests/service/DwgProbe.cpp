#include "DwgProbe.h"

#include <fstream>

namespace service::testing {

namespace {

uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

} // namespace

std::optional<PreviewEntry> FindPreview(const std::string& file) {
    const std::string sentinel = "\x1F\x25\x6D\x07\xD4\x36\x28\x28\x9D\x57\xCA\x3F\x9D\x44\x10\x2B";
    if (file.size() < 0x11 || file.compare(0, 4, "AC10") != 0 || file.substr(0, 6) < "AC1012")
        return std::nullopt;
    size_t at = Le32(file, 0x0D);
    if (at + 21 > file.size() || file.compare(at, 16, sentinel) != 0)
        return std::nullopt;
    int count = static_cast<uint8_t>(file[at + 20]);
    for (int i = 0; i < count && at + 21 + 9 * (i + 1) <= file.size(); ++i) {
        size_t entry = at + 21 + 9 * i;
        uint8_t code = static_cast<uint8_t>(file[entry]);
        size_t start = Le32(file, entry + 1);
        size_t size = Le32(file, entry + 5);
        if ((code == 2 || code == 6) && start + size <= file.size())
            return PreviewEntry{code, file.substr(start, size)};
    }
    return std::nullopt;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace service::testing
