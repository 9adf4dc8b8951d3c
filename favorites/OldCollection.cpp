#include "favorites/OldCollection.h"

#include "base/IniFile.h"
#include "base/SafeName.h"

#include <algorithm>
#include <cctype>

namespace favorites {

namespace fs = std::filesystem;

namespace {

constexpr char16_t kSection[] = u"OldCollect";
constexpr char16_t kKey[] = u"TIP";
// The classic profile read fills a buffer of 8 characters, so longer answers are cut to 7.
constexpr size_t kTipLength = 7;

fs::path NewInfoFile(const fs::path& dataFolder) {
    return dataFolder / "NewInfo.ini";
}

// symlink_status, so that a link to a folder or file elsewhere is neither listed nor followed.
fs::file_type TypeOf(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.symlink_status(ec).type();
}

std::u16string NameOf(const fs::path& path) {
    return path.filename().u16string();
}

void CollectDrawings(const fs::path& folder, const std::u16string& folderName,
                     std::vector<OldDrawing>& into) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::file_type type = TypeOf(entry);
        if (type == fs::file_type::directory)
            CollectDrawings(entry.path(), NameOf(entry.path()), into);
        else if (type == fs::file_type::regular && IsOldDrawingName(entry.path().filename()))
            into.push_back({folderName, entry.path()});
    }
}

bool HoldsRegularFile(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::file_type type = TypeOf(entry);
        if (type == fs::file_type::regular ||
            (type == fs::file_type::directory && HoldsRegularFile(entry.path())))
            return true;
    }
    return false;
}

} // namespace

bool IsOldDrawingName(const std::string& utf8Name) {
    if (utf8Name.size() < 3)
        return false;
    std::string tail = utf8Name.substr(utf8Name.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return tail == "dwg" && base::IsSafeName(utf8Name);
}

fs::path OldCollectionFolder(const fs::path& dataFolder) {
    return dataFolder / fs::path(std::u16string(kOldCollectionName));
}

std::vector<std::u16string> OldCollectionFolderNames(const fs::path& collection) {
    std::vector<std::u16string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(collection, ec)) {
        std::u16string name = NameOf(entry.path());
        if (TypeOf(entry) == fs::file_type::directory && base::IsSafeName(name))
            names.push_back(std::move(name));
    }
    return names;
}

std::u16string JoinFolderNames(const std::vector<std::u16string>& names) {
    std::u16string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        joined += i == 0 ? u"" : u"*";
        joined += names[i];
    }
    return joined;
}

std::vector<OldDrawing> OldCollectionDrawings(const fs::path& collection) {
    std::vector<OldDrawing> drawings;
    std::error_code ec;
    if (fs::symlink_status(collection, ec).type() == fs::file_type::directory)
        CollectDrawings(collection, kOldCollectionName, drawings);
    return drawings;
}

bool HasOldCollection(const fs::path& collection) {
    std::error_code ec;
    return fs::symlink_status(collection, ec).type() == fs::file_type::directory &&
           HoldsRegularFile(collection);
}

bool IsOldCollectionSettled(const fs::path& dataFolder) {
    std::u16string tip = base::GetProfileString(NewInfoFile(dataFolder), kSection, kKey, u"0");
    tip.resize(std::min(tip.size(), kTipLength));
    return tip != u"0";
}

bool SettleOldCollection(const fs::path& dataFolder) {
    return base::WriteProfileString(NewInfoFile(dataFolder), kSection, kKey,
                                    std::u16string_view(u"1"));
}

} // namespace favorites
