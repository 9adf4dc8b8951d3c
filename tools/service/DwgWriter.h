#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace service {

enum class DwgStyle {
    R2000, // "AC1015": plain file header with section locators; preview entry code 2 (DIB)
    R2018, // "AC1032": file header with its encrypted second part; preview entry code 6 (PNG)
};

// Entry codes of the image data section.
constexpr uint8_t kPreviewHeaderEntry = 1;
constexpr uint8_t kPreviewDibEntry = 2;
constexpr uint8_t kPreviewPngEntry = 6;

// A drawing file that carries no drawing objects but a valid file header of the given style and
// an image data section (whose address is at offset 0x0D) holding an 80-byte header entry
// (code 1) and the preview: `preview` is a DIB for R2000 and a PNG file for R2018.
std::string BuildDwgFile(DwgStyle style, std::string_view preview);

// The 16-bit check value of the drawing format, over `bytes` starting from `seed`.
uint16_t DwgCrc16(std::string_view bytes, uint16_t seed = 0xC0C1);

} // namespace service
