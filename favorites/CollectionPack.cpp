#include "favorites/CollectionPack.h"

#include "favorites/OldCollection.h"

#include "base/Diagnostics.h"
#include "base/RegularFile.h"
#include "base/SafeName.h"
#include "base/TempPath.h"
#include "base/TextConvert.h"
#include "xml/TextCodec.h"

#include <algorithm>
#include <fcntl.h>
#include <minizip/zip.h>
#include <string>
#include <vector>

namespace favorites {

namespace fs = std::filesystem;

namespace {

constexpr size_t kReadPiece = 102400;

std::string AnsiName(const fs::path& item) {
    return xml::Utf16ToAnsi(base::Utf8ToUtf16(item.filename().string()));
}

// Deflate at the default level, no time, attributes, extra field or comment.
bool OpenEntry(zipFile zip, const std::string& name) {
    zip_fileinfo info{};
    return zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
}

// True only when the whole file went into the entry; a file that shrinks while it is read fails.
bool AddDrawing(zipFile zip, const std::string& name, const fs::path& file) {
    base::RegularFile in;
    if (in.Open(file) != 0 || !OpenEntry(zip, name))
        return false;
    std::vector<char> buffer(kReadPiece);
    bool whole = true;
    for (uint64_t offset = 0; whole && offset < in.Size(); offset += buffer.size()) {
        const size_t count = size_t(std::min<uint64_t>(buffer.size(), in.Size() - offset));
        whole = in.ReadAt(offset, buffer.data(), count) == 0 &&
                zipWriteInFileInZip(zip, buffer.data(), unsigned(count)) == ZIP_OK;
    }
    return zipCloseFileInZip(zip) == ZIP_OK && whole;
}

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
        const std::string name = prefix + "//" + AnsiName(entry.path());
        std::error_code ec;
        const fs::file_type type = entry.symlink_status(ec).type();
        bool added = true;
        if (type == fs::file_type::directory && base::IsSafeName(file)) {
            added = OpenEntry(zip, name + "/") && zipCloseFileInZip(zip) == ZIP_OK &&
                    AddFolder(zip, entry.path(), name);
        } else if (type == fs::file_type::regular && IsOldDrawingName(file)) {
            added = AddDrawing(zip, name, entry.path());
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
