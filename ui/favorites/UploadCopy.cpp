#include "ui/favorites/UploadCopy.h"

#include <system_error>

#include "base/ProcessTempFolder.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"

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
    if (base::CopyReplacing(source, target) == 0) {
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
