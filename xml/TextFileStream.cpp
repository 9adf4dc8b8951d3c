#include "xml/TextFileStream.h"

#include "xml/TextFileCommon.h"
#include "xml/UnitSearch.h"
#include "xml/Utf8.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/mman.h>

namespace xml::textfile {
namespace {

// Small enough that a piece and its decoded units stay in the processor's cache between the
// read and the copy into the text.
constexpr size_t kPieceBytes = 64 * 1024;

size_t DropZeroBytes(char* bytes, size_t count) {
    if (std::memchr(bytes, 0, count) == nullptr)
        return count;
    return static_cast<size_t>(std::remove(bytes, bytes + count, '\0') - bytes);
}

size_t DropZeroUnits(char16_t* units, size_t count) {
    if (FindUnit(units, 0, static_cast<int32_t>(count), 0) == static_cast<int32_t>(count))
        return count;
    return static_cast<size_t>(std::remove(units, units + count, u'\0') - units);
}

// A large text is written from start to end right after it is reserved. Faulting its memory in
// 2 MB pages instead of 4 KB ones takes a third of the time; the advice is only a hint, and
// smaller texts come from the heap anyway.
void AdviseLargeText(std::u16string& text) {
    constexpr uintptr_t kHugePage = 2u << 20;
    constexpr size_t kLargeBytes = 16u << 20;
    const size_t bytes = text.capacity() * sizeof(char16_t);
    if (bytes < kLargeBytes)
        return;
    const auto begin = reinterpret_cast<uintptr_t>(text.data());
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace

StreamResult ReadUtf8(const FileReader& file, uint64_t offset, size_t count, std::u16string& text,
                      TextListener* listener) {
    StreamResult result;
    // A UTF-8 sequence never gives more UTF-16 units than it has bytes.
    text.reserve(count);
    AdviseLargeText(text);
    Utf8Stream stream;
    const std::unique_ptr<char[]> piece(new char[kPieceBytes]);
    for (size_t done = 0; done < count;) {
        const size_t length = std::min(kPieceBytes, count - done);
        result.error = file.ReadAt(offset + done, piece.get(), length);
        if (result.error != 0)
            return result;
        done += length;
        const size_t kept = DropZeroBytes(piece.get(), length);
        result.zeros += length - kept;
        if (!stream.Append(std::string_view(piece.get(), kept), text)) {
            result.invalid = true;
            return result;
        }
        if (listener != nullptr)
            listener->Grown(text);
    }
    result.invalid = !stream.Complete();
    return result;
}

StreamResult ReadUtf16(const FileReader& file, uint64_t offset, size_t count, bool bigEndian,
                       std::u16string& text, TextListener* listener) {
    StreamResult result;
    const size_t units = count / 2;
    text.reserve(units);
    AdviseLargeText(text);
    constexpr size_t kPieceUnits = kPieceBytes / 2;
    const std::unique_ptr<char16_t[]> piece(new char16_t[kPieceUnits]);
    for (size_t done = 0; done < units;) {
        const size_t length = std::min(kPieceUnits, units - done);
        result.error =
            file.ReadAt(offset + done * 2, reinterpret_cast<char*>(piece.get()), length * 2);
        if (result.error != 0)
            return result;
        done += length;
        const size_t kept = DropZeroUnits(piece.get(), length);
        result.zeros += length - kept;
        if (bigEndian)
            SwapBytes(piece.get(), kept);
        text.append(piece.get(), kept);
        if (listener != nullptr)
            listener->Grown(text);
    }
    if (count % 2 != 0) {
        char last = 0;
        result.error = file.ReadAt(offset + count - 1, &last, 1);
    }
    return result;
}

} // namespace xml::textfile
