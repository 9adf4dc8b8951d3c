#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "net/Archive.h"

#include "xml/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <minizip/zip.h>
#include <vector>

namespace net {
namespace fs = std::filesystem;
namespace {

constexpr size_t kReadPiece = 102400;

std::string AnsiName(const fs::path& path) {
    return xml::Utf16ToAnsi(base::Utf8ToUtf16(path.filename().string()));
}

// Opens an entry with deflate at the default level and no time, attributes, extra or comment.
bool OpenEntry(zipFile zip, const std::string& name) {
    zip_fileinfo info{};
    return zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
}

void AddFile(zipFile zip, const std::string& name, const fs::path& file) {
    if (!OpenEntry(zip, name))
        return;
    if (std::FILE* in = base::OpenRegularFileStream(file)) {
        std::vector<char> buffer(kReadPiece);
        size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0)
            zipWriteInFileInZip(zip, buffer.data(), static_cast<unsigned>(got));
        std::fclose(in);
    }
    zipCloseFileInZip(zip);
}

std::vector<fs::path> SortedItems(const fs::path& folder) {
    std::vector<fs::path> items;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        items.push_back(it->path());
    std::sort(items.begin(), items.end());
    return items;
}

void AddFolderContent(zipFile zip, const fs::path& folder, const std::string& prefix) {
    for (const fs::path& item : SortedItems(folder)) {
        const std::string name = prefix.empty() ? AnsiName(item) : prefix + "//" + AnsiName(item);
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(item, ec))) {
            if (OpenEntry(zip, name + "/"))
                zipCloseFileInZip(zip);
            AddFolderContent(zip, item, name);
        } else {
            AddFile(zip, name, item);
        }
    }
}

} // namespace

void ZipPath(const fs::path& source, const fs::path& archive) {
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return;
    const fs::path normal = source.lexically_normal();
    const fs::path named = normal.has_filename() ? normal : normal.parent_path();
    std::error_code ec;
    if (fs::is_directory(source, ec))
        AddFolderContent(zip, source, AnsiName(named));
    else
        AddFile(zip, AnsiName(named), source);
    zipClose(zip, nullptr);
}

} // namespace net
