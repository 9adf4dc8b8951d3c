#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "net/Archive.h"
#include "net/ZipEntries.h"

#include "xml/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <minizip/zip.h>
#include <vector>

namespace net {
namespace fs = std::filesystem;
namespace {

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
        const std::string name =
            prefix.empty() ? ZipEntryName(item) : prefix + "//" + ZipEntryName(item);
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(item, ec))) {
            if (OpenZipEntry(zip, name + "/"))
                zipCloseFileInZip(zip);
            AddFolderContent(zip, item, name);
        } else {
            AddZipFile(zip, name, item);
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
        AddFolderContent(zip, source, ZipEntryName(named));
    else
        AddZipFile(zip, ZipEntryName(named), source);
    zipClose(zip, nullptr);
}

} // namespace net
