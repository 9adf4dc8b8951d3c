#pragma once

#include "tools/service/PreviewCanvas.h"

#include <string>

namespace service {

// A device-independent bitmap as a drawing's preview entry holds it: a 40-byte header (width,
// positive height: rows bottom-up), 256 palette entries (blue, green, red, 0), then 8-bit rows
// padded to 4 bytes.
std::string EncodeDib(const PreviewCanvas& canvas);

// A PNG file of the canvas: 8-bit palette colour, no interlace, one IDAT chunk.
std::string EncodePng(const PreviewCanvas& canvas);

} // namespace service
