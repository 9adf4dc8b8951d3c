#include "catalogue/FolderListing.h"

#include "base/Diagnostics.h"
#include "catalogue/Collation.h"

#include <unicode/ustring.h>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

namespace catalogue {
namespace {

struct DirClose {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool EndsWithDwg(std::string_view name) {
    if (name.size() < 4)
        return false;
    char tail[4];
    for (int i = 0; i < 4; ++i) {
        const char c = name[name.size() - 4 + i];
        tail[i] = c >= 'A' && c <= 'Z' ? char(c + 32) : c;
    }
    return std::string_view(tail, 4) == ".dwg";
}

// The kind of an entry, following a link as a folder listing does: a folder, a regular file, or
// nothing for the rest (a named pipe, socket or device, a dangling link), which no reader may
// take for a drawing. The entry's type usually comes with it; only a link, or an entry whose
// file system does not say, is looked at, and looking never opens it.
std::optional<EntryKind> KindOf(const dirent& item, const std::string& prefix) {
    if (item.d_type == DT_DIR)
        return EntryKind::Folder;
    if (item.d_type == DT_REG)
        return EntryKind::DwgFile;
    if (item.d_type != DT_UNKNOWN && item.d_type != DT_LNK)
        return std::nullopt;
    struct stat info {};
    if (::stat((prefix + item.d_name).c_str(), &info) != 0)
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    return S_ISREG(info.st_mode) ? std::optional(EntryKind::DwgFile) : std::nullopt;
}

// The name as UTF-16; false when it is not valid UTF-8 (it could not be named again as listed).
bool DecodeName(std::string_view name, std::u16string& text) {
    text.resize(name.size());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), &length, name.data(),
                  int32_t(name.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return false;
    text.resize(size_t(length));
    return true;
}

std::vector<std::filesystem::path> PathsOf(std::vector<ListedEntry> entries) {
    std::vector<std::filesystem::path> paths;
    paths.reserve(entries.size());
    for (auto& entry : entries)
        paths.push_back(std::move(entry.path));
    return paths;
}

} // namespace

std::vector<ListedEntry> ListEntries(const std::filesystem::path& folder, EntryKind kind) {
    std::vector<ListedEntry> entries;
    const std::unique_ptr<DIR, DirClose> dir(::opendir(folder.c_str()));
    if (!dir)
        return entries;
    std::string prefix = folder.native();
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string_view name = item->d_name;
        if (name == "." || name == ".." || (kind == EntryKind::DwgFile && !EndsWithDwg(name)))
            continue;
        if (KindOf(*item, prefix) != kind)
            continue;
        ListedEntry entry;
        if (!DecodeName(name, entry.name)) {
            base::DebugOutput("folder listing: a name that is not UTF-8 is left out");
            continue;
        }
        entry.path = prefix + item->d_name;
        entries.push_back(std::move(entry));
    }
    // Entries of one listing share their folder, and a sort key is the folder's weights followed
    // by the name's on every level, so the order of the names is the order of the full paths,
    // found with keys a fraction as long.
    SortByCollation(entries,
                    [](const ListedEntry& entry) -> const std::u16string& { return entry.name; });
    return entries;
}

std::vector<std::filesystem::path> ListSubFolders(const std::filesystem::path& folder) {
    return PathsOf(ListEntries(folder, EntryKind::Folder));
}

std::vector<std::filesystem::path> ListDwgFiles(const std::filesystem::path& folder) {
    return PathsOf(ListEntries(folder, EntryKind::DwgFile));
}

} // namespace catalogue
