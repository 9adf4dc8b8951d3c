#include "ui/favorites/UploadCopy.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

#include "base/ProcessTempFolder.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

// Writes the whole of source to target through a replacing file, so a failed copy leaves no
// torn file at target; 0 or the error number.
int CopyWhole(const base::RegularFile& source, const std::filesystem::path& target) {
    base::ReplacingFile out;
    if (int error = out.Create(target))
        return error;
    std::string chunk;
    for (uint64_t offset = 0; offset < source.Size(); offset += chunk.size()) {
        chunk.resize(size_t(std::min<uint64_t>(kChunk, source.Size() - offset)));
        if (int error = source.ReadAt(offset, chunk.data(), chunk.size()))
            return error;
        if (int error = out.Write(chunk))
            return error;
    }
    return out.Commit();
}

} // namespace

UploadCopy::UploadCopy(const std::filesystem::path& drawing, std::u16string_view fileName) {
    if (drawing.empty() || !base::IsSafeName(fileName))
        return;
    const std::filesystem::path folder = base::ProcessTempFolder();
    if (folder.empty())
        return;
    base::RegularFile source;
    if (source.Open(drawing) != 0)
        return;
    const std::filesystem::path target = folder / base::Utf16ToUtf8(fileName);
    if (CopyWhole(source, target) == 0) {
        m_path = target;
        return;
    }
    // A copy left from an earlier upload, or one renamed in place before its folder could be
    // flushed, must not be sent later as this block.
    std::error_code error;
    std::filesystem::remove(target, error);
}

UploadCopy::~UploadCopy() {
    std::error_code error;
    if (!m_path.empty())
        std::filesystem::remove(m_path, error);
}
