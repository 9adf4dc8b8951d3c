#include "net/ZipEntries.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "xml/TextCodec.h"

namespace net {

namespace {

constexpr size_t kReadPiece = 102400;

} // namespace

std::string ZipEntryName(const std::filesystem::path& item) {
    return xml::Utf16ToAnsi(base::Utf8ToUtf16(item.filename().string()));
}

bool OpenZipEntry(zipFile zip, const std::string& name) {
    zip_fileinfo info{};
    return zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
}

bool AddZipFile(zipFile zip, const std::string& name, const std::filesystem::path& file) {
    base::RegularFile in;
    const bool opened = in.Open(file) == 0;
    if (!OpenZipEntry(zip, name))
        return false;
    std::vector<char> buffer(kReadPiece);
    bool whole = opened;
    for (std::uint64_t offset = 0; whole && offset < in.Size(); offset += buffer.size()) {
        const size_t count = size_t(std::min<std::uint64_t>(buffer.size(), in.Size() - offset));
        whole = in.ReadAt(offset, buffer.data(), count) == 0 &&
                zipWriteInFileInZip(zip, buffer.data(), unsigned(count)) == ZIP_OK;
    }
    return zipCloseFileInZip(zip) == ZIP_OK && whole;
}

} // namespace net
