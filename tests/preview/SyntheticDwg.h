#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace preview::testing {

using Bytes = std::vector<uint8_t>;

// One entry of a made-up image data directory with the bytes it points at.
struct SyntheticEntry {
    uint8_t code = 0;
    Bytes data;
};

// A made-up drawing file: the version string, the image data address at 0x0D, the image data
// (sentinel, size, count, entries) and the entries' bytes behind it.
Bytes MakeDwg(const std::string& version, const std::vector<SyntheticEntry>& entries);

// The image data address written at 0x0D of a file made by MakeDwg.
constexpr uint32_t kDirectoryAddress = 0x20;
// Where the first entry of the directory lies in a file made by MakeDwg.
constexpr size_t kFirstEntryAt = kDirectoryAddress + 21;

void PutU16(Bytes& bytes, size_t at, uint16_t value);
void PutU32(Bytes& bytes, size_t at, uint32_t value);
void AppendU32(Bytes& bytes, uint32_t value);

// A bitmap: a 40-byte header (width, height, bits, colour count, compression), the colour table
// as given (blue, green, red, reserved each) and the stored rows as given.
struct DibSpec {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 8;
    uint32_t colourCount = 0;
    uint32_t compression = 0;
    Bytes palette{};
    Bytes rows{};
};
Bytes MakeDib(const DibSpec& spec);

} // namespace preview::testing
