#include "catalogue/FolderListing.h"

#include "base/Diagnostics.h"

#include <unicode/ucol.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>

namespace catalogue {
namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The "zh" collator, reordered so that digits come first, then Latin, then Han: the order users
// of Chinese desktops expect in file lists. Made once; ICU allows concurrent use of a collator
// that is not changed any more.
const UCollator* PathCollator() {
    static const std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorClose> made(ucol_open("zh", &status));
        const int32_t order[] = {UCOL_REORDER_CODE_DIGIT, USCRIPT_LATIN, USCRIPT_HAN};
        if (made)
            ucol_setReorderCodes(made.get(), order, 3, &status);
        if (U_FAILURE(status))
            base::DebugOutput("folder listing: the collator could not be set up");
        return made;
    }();
    return collator.get();
}

std::string SortKey(const UCollator* collator, const std::u16string& text) {
    std::string key(text.size() * 4 + 16, '\0');
    auto fill = [&] {
        return ucol_getSortKey(collator, reinterpret_cast<const UChar*>(text.data()),
                               int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data()),
                               int32_t(key.size()));
    };
    int32_t length = fill();
    if (length > int32_t(key.size())) {
        key.resize(size_t(length));
        length = fill();
    }
    key.resize(length > 0 ? size_t(length) - 1 : 0); // without the closing zero byte
    return key;
}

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

// Sorts by the collation of the names. Entries of one listing share their folder, and a sort key
// is the folder's weights followed by the name's on every level, so this is the order of the full
// paths, found with keys a fraction as long.
void SortByCollation(std::vector<ListedEntry>& entries) {
    const UCollator* collator = PathCollator();
    if (!collator || entries.size() < 2)
        return;
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries)
        keys.push_back(SortKey(collator, entry.name));
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<ListedEntry> sorted;
    sorted.reserve(entries.size());
    for (size_t index : order)
        sorted.push_back(std::move(entries[index]));
    entries = std::move(sorted);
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
    SortByCollation(entries);
    return entries;
}

std::vector<std::filesystem::path> ListSubFolders(const std::filesystem::path& folder) {
    return PathsOf(ListEntries(folder, EntryKind::Folder));
}

std::vector<std::filesystem::path> ListDwgFiles(const std::filesystem::path& folder) {
    return PathsOf(ListEntries(folder, EntryKind::DwgFile));
}

} // namespace catalogue
