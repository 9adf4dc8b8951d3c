#include "tools/service/CollectionArchive.h"

#include "base/TextConvert.h"
#include "xml/TextCodec.h"

#include <unzip.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace service {

namespace {

constexpr unsigned long kUtf8NamesFlag = 0x800;
// An archive whose drawings unpack to more than this is refused: the service holds an intake in
// memory until it is stored, and a small upload can declare or unpack to gigabytes.
constexpr std::uint64_t kMostBytes = 256u << 20;

std::string EntryText(const std::string& bytes, unsigned long flags) {
    return (flags & kUtf8NamesFlag) ? bytes : base::Utf16ToUtf8(xml::AnsiToUtf16(bytes));
}

// The name's parts; nothing when a part could climb out or the name holds a NUL.
std::optional<std::vector<std::string>> SplitEntry(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] == '\0')
            return std::nullopt;
        if (i < name.size() && name[i] != '/' && name[i] != '\\') {
            part += name[i];
            continue;
        }
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    return parts;
}

bool IsDrawingName(const std::string& name) {
    if (name.size() < 3)
        return false;
    std::string tail = name.substr(name.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == "dwg";
}

// Collects folders in the order first named.
class FolderList {
public:
    IncomingFolder& Named(const std::string& name) {
        auto [found, added] = m_index.try_emplace(name, m_folders.size());
        if (added)
            m_folders.push_back({name, {}});
        return m_folders[found->second];
    }
    std::vector<IncomingFolder> Take() { return std::move(m_folders); }

private:
    std::map<std::string, size_t> m_index;
    std::vector<IncomingFolder> m_folders;
};

// What the entries read so far gave, and how many more bytes they may unpack to.
struct Intake {
    std::string userId;
    FolderList folders;
    std::uint64_t room = kMostBytes;
};

// The current entry's bytes, read in pieces whatever size it declares; nothing when it is broken
// (its check sum included) or unpacks to more than the room left.
std::optional<std::string> ReadEntry(unzFile zip, std::uint64_t& room) {
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    std::string data;
    char piece[64 * 1024];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, piece, sizeof piece)) > 0 &&
           static_cast<std::uint64_t>(read) <= room) {
        data.append(piece, static_cast<size_t>(read));
        room -= static_cast<std::uint64_t>(read);
    }
    const bool whole = unzCloseCurrentFile(zip) == UNZ_OK && read == 0;
    return whole ? std::optional(std::move(data)) : std::nullopt;
}

// Files one entry; false when the archive is to be refused. The first entry names the top
// folder that every later one must share.
bool AddEntry(unzFile zip, const unz_file_info64& info, const std::string& rawName,
              Intake& intake) {
    const std::string name = EntryText(rawName, info.flag);
    const std::optional<std::vector<std::string>> parts = SplitEntry(name);
    if (!parts)
        return true;
    if (parts->empty() || (!intake.userId.empty() && parts->front() != intake.userId))
        return false;
    intake.userId = parts->front();
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    if (isFolder) {
        if (parts->size() == 2)
            intake.folders.Named((*parts)[1]);
        return true;
    }
    if (parts->size() < 2 || !IsDrawingName(parts->back()))
        return true;
    std::optional<std::string> bytes = ReadEntry(zip, intake.room);
    if (!bytes)
        return false;
    const std::string& holder =
        parts->size() == 2 ? std::string(kRootDrawingsFolder) : (*parts)[parts->size() - 2];
    intake.folders.Named(holder).drawings.push_back({parts->back(), std::move(*bytes)});
    return true;
}

} // namespace

std::optional<UploadedCollection> ReadCollectionArchive(const std::filesystem::path& archive) {
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return std::nullopt;
    Intake intake;
    bool ok = true;
    int step = unzGoToFirstFile(zip);
    for (; ok && step == UNZ_OK; step = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[4096];
        ok = unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) ==
                 UNZ_OK &&
             AddEntry(zip, info,
                      std::string(name, std::min<size_t>(info.size_filename, sizeof name)), intake);
    }
    unzClose(zip);
    if (!ok || step != UNZ_END_OF_LIST_OF_FILE)
        return std::nullopt;
    return UploadedCollection{intake.userId, intake.folders.Take()};
}

} // namespace service
