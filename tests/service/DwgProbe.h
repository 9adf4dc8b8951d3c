#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Reads the preview of a drawing the way the thumbnail reader does, independently of the code
// that writes drawings, so generated files are checked against the same rules as real ones.
namespace service::testing {

struct PreviewEntry {
    uint8_t code = 0; // 2 DIB, 6 PNG
    std::string data;
};

// The first DIB or PNG entry of the image data section; nothing when the version is older than
// "AC1012", the address at 0x0D or the sentinel is wrong, or no such entry exists.
std::optional<PreviewEntry> FindPreview(const std::string& file);

std::string ReadBytes(const std::filesystem::path& file);

} // namespace service::testing
