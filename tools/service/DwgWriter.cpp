#include "tools/service/DwgWriter.h"

#include <zlib.h>

namespace service {

namespace {

const char kImageStart[] = "\x1F\x25\x6D\x07\xD4\x36\x28\x28\x9D\x57\xCA\x3F\x9D\x44\x10\x2B";
const char kImageEnd[] = "\xE0\xDA\x92\xF8\x2B\xC9\xD7\xD7\x62\xA8\x35\xC0\x62\xBB\xEF\xD4";
const char kHeaderEnd[] = "\x95\xA0\x4E\x28\x99\x82\x1A\xE5\x5E\x41\xE0\x5F\x9D\x3A\x4D\x00";
const char kVariablesStart[] = "\xCF\x7B\x1F\x23\xFD\xDE\x38\xA9\x5F\x7C\x68\xB8\x4E\x6D\x33\x5F";
const char kVariablesEnd[] = "\x30\x84\xE0\xDC\x02\x21\xC7\x56\xA0\x83\x97\x47\xB1\x92\xCC\xA0";
const char kClassesStart[] = "\x8D\xA1\xC4\xB8\xC4\xA9\xF8\xC5\xC0\xDC\xF4\x5F\xE7\xCF\xB6\x8A";
const char kClassesEnd[] = "\x72\x5E\x3B\x47\x3B\x56\x07\x3A\x3F\x23\x0B\xA0\x18\x30\x49\x75";
// The fixed bytes that close the encrypted part of the newer file header.
const char kEncryptedPadding[] =
    "\xF8\x46\x6A\x04\x96\x73\x0E\xD9\x16\x2F\x67\x68\xD4\xF7\x4A\x4A\xD0\x57\x68\x76";

constexpr uint32_t kR2000HeaderSize = 0x46; // three section locators, check value, sentinel
constexpr uint32_t kR2018HeaderSize = 0x100;

void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void SetLe(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string ImageSection(uint8_t code, std::string_view preview, uint32_t at) {
    constexpr uint32_t kEntries = 2;
    uint32_t dataStart = at + 16 + 4 + 1 + 9 * kEntries;
    std::string out(kImageStart, 16);
    PutLe(out, 1 + 9 * kEntries + 80 + preview.size(), 4);
    out += static_cast<char>(kEntries);
    out += static_cast<char>(kPreviewHeaderEntry);
    PutLe(out, dataStart, 4);
    PutLe(out, 80, 4);
    out += static_cast<char>(code);
    PutLe(out, dataStart + 80, 4);
    PutLe(out, preview.size(), 4);
    out += std::string(80, '\0');
    out += preview;
    out += std::string(kImageEnd, 16);
    return out;
}

// An empty section framed by its sentinels: size 0 and the check value of the size.
std::string EmptySection(const char* start, const char* end) {
    std::string size(4, '\0');
    std::string out = std::string(start, 16) + size;
    PutLe(out, DwgCrc16(size), 2);
    return out + std::string(end, 16);
}

std::string R2000File(std::string_view preview) {
    std::string image = ImageSection(kPreviewDibEntry, preview, kR2000HeaderSize);
    std::string variables = EmptySection(kVariablesStart, kVariablesEnd);
    std::string classes = EmptySection(kClassesStart, kClassesEnd);
    // An object map without objects: one closing piece of size 2 with its (big-endian) check.
    std::string objectMap("\x00\x02", 2);
    uint16_t mapCheck = DwgCrc16(objectMap);
    objectMap += {static_cast<char>(mapCheck >> 8), static_cast<char>(mapCheck & 0xFF)};

    std::string out = "AC1015";
    out += std::string(5, '\0');
    out += "\x0F\x01";                         // maintenance release, fixed 1
    PutLe(out, kR2000HeaderSize, 4);           // image data address
    out += std::string("\x19\x00\x1E\x00", 4); // fixed value, code page
    PutLe(out, 3, 4);
    uint32_t at = kR2000HeaderSize + static_cast<uint32_t>(image.size());
    const std::string* sections[] = {&variables, &classes, &objectMap};
    for (char number = 0; number < 3; ++number) {
        out += number;
        PutLe(out, at, 4);
        PutLe(out, sections[static_cast<int>(number)]->size(), 4);
        at += static_cast<uint32_t>(sections[static_cast<int>(number)]->size());
    }
    PutLe(out, DwgCrc16(out), 2);
    out += std::string(kHeaderEnd, 16);
    return out + image + variables + classes + objectMap;
}

// The second part of the newer file header, before encryption: the file id, the fixed layout
// values and a page map that is empty, closed by a CRC-32 over the part.
std::string R2018HeaderData(uint32_t fileEnd) {
    std::string data("AcFssFcAJMB\0", 12);
    for (uint32_t value : {0u, 0x6Cu, 4u, 0u, 0u, 0u, 1u, 0u})
        PutLe(data, value, 4);
    PutLe(data, fileEnd, 8); // last page end address
    PutLe(data, 0, 8);       // second header address: none
    for (uint32_t value : {0u, 0u, 0x20u, 0x80u, 0x40u, 0u})
        PutLe(data, value, 4);
    PutLe(data, 0, 8); // page map address: none
    for (uint32_t value : {0u, 0u, 0u, 0u})
        PutLe(data, value, 4);
    SetLe(
        data, 0x68,
        static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size())));
    return data;
}

std::string R2018File(std::string_view preview) {
    std::string image = ImageSection(kPreviewPngEntry, preview, kR2018HeaderSize);
    std::string out = "AC1032";
    out += std::string(5, '\0');
    out += std::string("\x00\x03", 2);         // maintenance release, fixed 3
    PutLe(out, kR2018HeaderSize, 4);           // image data address
    out += std::string("\x21\x00\x1E\x00", 4); // writer version, code page
    out += std::string(3, '\0');
    PutLe(out, 0, 4); // no security
    PutLe(out, 0, 4);
    PutLe(out, 0, 4); // no summary info
    PutLe(out, 0, 4); // no VBA project
    PutLe(out, 0x80, 4);
    out.resize(0x80, '\0');
    std::string data = R2018HeaderData(kR2018HeaderSize + static_cast<uint32_t>(image.size()));
    uint32_t seed = 1;
    for (char byte : data) {
        seed = seed * 0x343FD + 0x269EC3;
        out += static_cast<char>(byte ^ static_cast<char>(seed >> 16));
    }
    out += std::string(kEncryptedPadding, 20);
    return out + image;
}

} // namespace

uint16_t DwgCrc16(std::string_view bytes, uint16_t seed) {
    uint16_t crc = seed;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<uint16_t>(crc >> 1);
        }
    }
    return crc;
}

std::string BuildDwgFile(DwgStyle style, std::string_view preview) {
    return style == DwgStyle::R2000 ? R2000File(preview) : R2018File(preview);
}

} // namespace service
