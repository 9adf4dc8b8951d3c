#include "favorites/CollectionPack.h"

#include "favorites/OldCollection.h"

#include "base/Diagnostics.h"
#include "base/RegularFile.h"
#include "base/SafeName.h"
#include "base/TempPath.h"
#include "base/TextConvert.h"
#include "net/ZipEntries.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <fcntl.h>
#include <minizip/zip.h>
#include <string>
#include <vector>

namespace favorites {

namespace fs = std::filesystem;

namespace {

// The file system's order would make the archive differ from run to run; sorted, it does not.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder, bool& readable) {
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    readable = !ec;
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool AddFolder(zipFile zip, const fs::path& folder, const std::string& prefix) {
    bool readable = true;
    for (const fs::directory_entry& entry : SortedEntries(folder, readable)) {
        const std::string file = entry.path().filename().string();
        const std::string name = prefix + "//" + net::ZipEntryName(entry.path());
        std::error_code ec;
        const fs::file_type type = entry.symlink_status(ec).type();
        bool added = true;
        if (type == fs::file_type::directory && base::IsSafeName(file)) {
            added = net::OpenZipEntry(zip, name + "/") && zipCloseFileInZip(zip) == ZIP_OK &&
                    AddFolder(zip, entry.path(), name);
        } else if (type == fs::file_type::regular && IsOldDrawingName(file)) {
            added = net::AddZipFile(zip, name, entry.path());
        }
        if (!added) {
            base::DebugOutput("old collection: cannot pack " + file);
            return false;
        }
    }
    return readable;
}

} // namespace

std::optional<fs::path> PackOldCollection(const fs::path& collection, std::u16string_view userId,
                                          const fs::path& dataFolder) {
    const std::string top = xml::Utf16ToAnsi(userId);
    std::error_code ec;
    if (!base::IsSafeName(userId) ||
        fs::symlink_status(collection, ec).type() != fs::file_type::directory)
        return std::nullopt;
    const fs::path archive =
        base::TempPathBeside(dataFolder / fs::path(std::u16string(userId) + u".zip"));
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return std::nullopt;
    const bool packed = AddFolder(zip, collection, top);
    if (zipClose(zip, nullptr) != ZIP_OK || !packed) {
        fs::remove(archive, ec);
        return std::nullopt;
    }
    return archive;
}

} // namespace favorites
