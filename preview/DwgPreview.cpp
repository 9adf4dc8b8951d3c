#include "preview/DwgPreview.h"

#include "base/RegularFile.h"
#include "preview/Bytes.h"
#include "preview/ImageDecode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace preview {
namespace {

// The file header: a six-byte version string, then at 0x0D the address of the image data.
constexpr size_t kAddressAt = 0x0D;
constexpr size_t kHeadBytes = kAddressAt + 4;
// Files older than this version carry no preview; their bytes at 0x0D are something else.
constexpr int kFirstVersionWithPreview = 1012;
// The image data starts with this sentinel, then its overall size (32 bits), then the count of
// entries (8 bits) and the entries: code (8 bits), start address and size (32 bits each).
constexpr uint8_t kSentinel[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                   0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
constexpr size_t kDirectoryBytes = sizeof kSentinel + 4 + 1;
constexpr size_t kEntryBytes = 9;
constexpr uint8_t kCodeDib = 2;
constexpr uint8_t kCodePng = 6;

// Ranges of a drawing file. A read outside the file, or one that fails, gives an empty span; a
// span stays valid until the next read.
class Source {
public:
    virtual ~Source() = default;
    virtual std::span<const uint8_t> Read(uint64_t offset, size_t size) = 0;
};

class MemorySource final : public Source {
public:
    explicit MemorySource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    std::span<const uint8_t> Read(uint64_t offset, size_t size) override {
        if (offset > m_bytes.size() || size > m_bytes.size() - offset)
            return {};
        return m_bytes.subspan(static_cast<size_t>(offset), size);
    }

private:
    std::span<const uint8_t> m_bytes;
};

// A drawing file on disk. Only a regular file is read: a named pipe or a device named like a
// drawing is no drawing, and opening it never waits for a writer.
class FileSource final : public Source {
public:
    explicit FileSource(const std::filesystem::path& path) { m_file.Open(path); }

    // The size is checked before any buffer grows, so a read never allocates past the file.
    std::span<const uint8_t> Read(uint64_t offset, size_t size) override {
        const uint64_t fileSize = m_file.Size(); // 0 unless a regular file is open
        if (offset > fileSize || size > fileSize - offset)
            return {};
        if (!m_headRead) {
            m_headRead = true;
            m_head.resize(static_cast<size_t>(std::min<uint64_t>(fileSize, kHeadBytes)));
            if (m_file.ReadAt(0, m_head.data(), m_head.size()) != 0)
                m_head.clear();
        }
        if (offset + size <= m_head.size())
            return std::span<const uint8_t>(m_head).subspan(static_cast<size_t>(offset), size);
        // Left uninitialised: every byte is read from the file before it is used.
        m_buffer.reset(new uint8_t[size]);
        if (m_file.ReadAt(offset, m_buffer.get(), size) != 0)
            return {};
        return {m_buffer.get(), size};
    }

private:
    // The head of a drawing holds its version and usually the image directory and small
    // pictures too, so one read often serves them all.
    static constexpr size_t kHeadBytes = 8192;

    base::RegularFile m_file;
    bool m_headRead = false;
    std::vector<uint8_t> m_head;
    std::unique_ptr<uint8_t[]> m_buffer;
};

// "AC" and four digits naming a version that stores a preview.
bool HasPreviewVersion(std::span<const uint8_t> head) {
    if (head[0] != 'A' || head[1] != 'C')
        return false;
    int number = 0;
    for (size_t i = 2; i < 6; ++i) {
        if (head[i] < '0' || head[i] > '9')
            return false;
        number = number * 10 + (head[i] - '0');
    }
    return number >= kFirstVersionWithPreview;
}

struct ImageEntry {
    uint8_t code = 0;
    uint32_t start = 0;
    uint32_t size = 0;
};

// The first entry that holds a picture; the header entry and other kinds are passed over.
std::optional<ImageEntry> FindImageEntry(Source& source) {
    std::span<const uint8_t> head = source.Read(0, kHeadBytes);
    if (head.empty() || !HasPreviewVersion(head))
        return std::nullopt;
    const uint64_t address = ReadU32(head, kAddressAt);
    std::span<const uint8_t> directory = source.Read(address, kDirectoryBytes);
    if (directory.empty() || std::memcmp(directory.data(), kSentinel, sizeof kSentinel) != 0)
        return std::nullopt;
    const size_t count = directory[kDirectoryBytes - 1];
    std::span<const uint8_t> entries = source.Read(address + kDirectoryBytes, count * kEntryBytes);
    for (size_t i = 0; i < count && !entries.empty(); ++i) {
        const size_t at = i * kEntryBytes;
        const ImageEntry entry{entries[at], ReadU32(entries, at + 1), ReadU32(entries, at + 5)};
        if (entry.code == kCodeDib || entry.code == kCodePng)
            return entry;
    }
    return std::nullopt;
}

// The rows of the first picture entry; they read from the source's last read, so the source
// outlives them.
std::unique_ptr<RowSource> OpenPreview(Source& source) {
    const std::optional<ImageEntry> entry = FindImageEntry(source);
    if (!entry || entry->size == 0)
        return nullptr;
    std::span<const uint8_t> data = source.Read(entry->start, entry->size);
    if (data.empty())
        return nullptr;
    return entry->code == kCodeDib ? OpenDib(data) : OpenPng(data);
}

std::optional<Picture> ReadPreview(Source& source) {
    const std::unique_ptr<RowSource> rows = OpenPreview(source);
    if (!rows)
        return std::nullopt;
    return AllRows(*rows);
}

std::optional<Picture> ReadThumbnail(Source& source, int width, int height, float scaleFactor) {
    const std::unique_ptr<RowSource> rows = OpenPreview(source);
    if (!rows)
        return std::nullopt;
    return ComposeCell(rows.get(), width, height, scaleFactor);
}

} // namespace

std::optional<Picture> ReadDwgPreview(const std::filesystem::path& path) {
    FileSource source(path);
    return ReadPreview(source);
}

std::optional<Picture> ReadDwgPreview(std::span<const uint8_t> file) {
    MemorySource source(file);
    return ReadPreview(source);
}

std::optional<Picture> ReadDwgThumbnail(const std::filesystem::path& path, int width, int height,
                                        float scaleFactor) {
    FileSource source(path);
    return ReadThumbnail(source, width, height, scaleFactor);
}

std::optional<Picture> ReadDwgThumbnail(std::span<const uint8_t> file, int width, int height,
                                        float scaleFactor) {
    MemorySource source(file);
    return ReadThumbnail(source, width, height, scaleFactor);
}

} // namespace preview
