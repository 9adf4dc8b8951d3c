#include "tests/preview/SyntheticDwg.h"

namespace preview::testing {

void PutU16(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void AppendU32(Bytes& bytes, uint32_t value) {
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, value);
}

Bytes MakeDwg(const std::string& version, const std::vector<SyntheticEntry>& entries) {
    Bytes file(kDirectoryAddress, 0);
    std::copy(version.begin(), version.end(), file.begin());
    PutU32(file, 0x0D, kDirectoryAddress);
    const uint8_t sentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                  0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
    for (uint8_t byte : sentinel)
        file.push_back(byte);
    size_t dataAt = kFirstEntryAt + entries.size() * 9;
    AppendU32(file, static_cast<uint32_t>(dataAt - kDirectoryAddress));
    file.push_back(static_cast<uint8_t>(entries.size()));
    for (const SyntheticEntry& entry : entries) {
        file.push_back(entry.code);
        AppendU32(file, static_cast<uint32_t>(dataAt));
        AppendU32(file, static_cast<uint32_t>(entry.data.size()));
        dataAt += entry.data.size();
    }
    for (const SyntheticEntry& entry : entries)
        file.insert(file.end(), entry.data.begin(), entry.data.end());
    return file;
}

Bytes MakeDib(const DibSpec& spec) {
    Bytes dib(40, 0);
    PutU32(dib, 0, 40);
    PutU32(dib, 4, static_cast<uint32_t>(spec.width));
    PutU32(dib, 8, static_cast<uint32_t>(spec.height));
    PutU16(dib, 12, 1);
    PutU16(dib, 14, spec.bits);
    PutU32(dib, 16, spec.compression);
    PutU32(dib, 32, spec.colourCount);
    dib.insert(dib.end(), spec.palette.begin(), spec.palette.end());
    dib.insert(dib.end(), spec.rows.begin(), spec.rows.end());
    return dib;
}

} // namespace preview::testing
