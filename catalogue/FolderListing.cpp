#include "catalogue/FolderListing.h"

#include "base/Diagnostics.h"
#include "base/TextConvert.h"

#include <unicode/ucol.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

namespace catalogue {
namespace {

enum class EntryKind { Folder, DwgFile };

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

bool EndsWithDwg(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return tail == ".dwg";
}

bool IsValidUtf8Name(const std::string& name) {
    return base::Utf16ToUtf8(base::Utf8ToUtf16(name)) == name;
}

std::vector<std::filesystem::path> List(const std::filesystem::path& folder, EntryKind kind) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().native();
        const bool wanted = kind == EntryKind::Folder
                                ? it->is_directory(error)
                                : EndsWithDwg(name) && !it->is_directory(error);
        if (!wanted)
            continue;
        if (!IsValidUtf8Name(name)) {
            base::DebugOutput("folder listing: a name that is not UTF-8 is left out");
            continue;
        }
        paths.push_back(it->path());
    }
    SortByCollation(paths);
    return paths;
}

} // namespace

void SortByCollation(std::vector<std::filesystem::path>& paths) {
    const UCollator* collator = PathCollator();
    if (!collator || paths.size() < 2)
        return;
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const auto& path : paths)
        keys.push_back(SortKey(collator, base::Utf8ToUtf16(path.native())));
    std::vector<size_t> order(paths.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::filesystem::path> sorted;
    sorted.reserve(paths.size());
    for (size_t index : order)
        sorted.push_back(std::move(paths[index]));
    paths = std::move(sorted);
}

std::vector<std::filesystem::path> ListSubFolders(const std::filesystem::path& folder) {
    return List(folder, EntryKind::Folder);
}

std::vector<std::filesystem::path> ListDwgFiles(const std::filesystem::path& folder) {
    return List(folder, EntryKind::DwgFile);
}

} // namespace catalogue
