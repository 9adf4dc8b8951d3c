#include "base/TextConvert.h"
#include "net/Archive.h"

#include "net/EntryPath.h"
#include "net/FileHelpers.h"

#include "xml/TextCodec.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <vector>

namespace net {
namespace fs = std::filesystem;
namespace {

constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr size_t kCopyBuffer = 64 * 1024;

enum class EntryOutcome { Written, Refused, Broken };

unzFile OpenArchive(const fs::path& archive) {
    if (unzFile zip = unzOpen64(archive.c_str()))
        return zip;
    fs::path withSuffix = archive;
    withSuffix += ".zip";
    return unzOpen64(withSuffix.c_str());
}

std::u16string DecodeName(const std::string& bytes, uLong flags) {
    return (flags & kUtf8NameFlag) ? base::Utf8ToUtf16(bytes) : xml::AnsiToUtf16(bytes);
}

// The entry's DOS time is local time; it becomes the file's modification time.
void SetEntryTime(const fs::path& file, const tm_unz& date) {
    std::tm local{};
    local.tm_sec = static_cast<int>(date.tm_sec);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return;
    struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

bool CopyEntryData(unzFile zip, const fs::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    std::vector<char> buffer(kCopyBuffer);
    int got = 0;
    bool written = true;
    while ((got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        written = written && std::fwrite(buffer.data(), 1, static_cast<size_t>(got), out) ==
                                 static_cast<size_t>(got);
    written = std::fclose(out) == 0 && written;
    return got == 0 && written;
}

EntryOutcome ExtractFile(unzFile zip, const fs::path& target, const unz_file_info64& info) {
    if (target.has_parent_path())
        MakeDirectories(target.parent_path());
    if (unzOpenCurrentFilePassword(zip, nullptr) != UNZ_OK)
        return EntryOutcome::Broken;
    const bool copied = CopyEntryData(zip, target);
    const bool checked = unzCloseCurrentFile(zip) == UNZ_OK; // the CRC is checked here
    if (!copied || !checked)
        return EntryOutcome::Broken;
    SetEntryTime(target, info.tmu_date);
    return EntryOutcome::Written;
}

EntryOutcome ExtractCurrent(unzFile zip, const fs::path& destination) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return EntryOutcome::Broken;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr,
                                0, nullptr, 0) != UNZ_OK)
        return EntryOutcome::Broken;
    const std::u16string text = DecodeName(name, info.flag);
    const std::optional<fs::path> relative = EntryPath(text);
    if (!relative)
        return EntryOutcome::Refused;
    const bool isFolder = !text.empty() && (text.back() == u'/' || text.back() == u'\\');
    if (isFolder)
        return relative->empty() || MakeDirectories(destination / *relative) ? EntryOutcome::Written
                                                                             : EntryOutcome::Broken;
    if (relative->empty())
        return EntryOutcome::Refused;
    return ExtractFile(zip, destination / *relative, info);
}

} // namespace

UnzipResult UnzipToFolder(const fs::path& archive, const fs::path& destination,
                          ProgressSink* window) {
    unzFile zip = OpenArchive(archive);
    if (!zip)
        return UnzipResult::Failed;
    unz_global_info64 global{};
    if (!MakeDirectories(destination) || unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        unzClose(zip);
        return UnzipResult::Failed;
    }
    bool complete = true;
    const ZPOS64_T count = global.number_entry;
    for (ZPOS64_T i = 0; i < count; ++i) {
        const EntryOutcome outcome = ExtractCurrent(zip, destination);
        complete = complete && outcome == EntryOutcome::Written;
        if (outcome == EntryOutcome::Broken || i + 1 == count)
            break;
        if (window)
            window->Post(ProgressMessage, kUnzipProgress, static_cast<intptr_t>(i * 100 / count));
        if (unzGoToNextFile(zip) != UNZ_OK) {
            complete = false;
            break;
        }
    }
    unzClose(zip);
    return complete ? UnzipResult::Complete : UnzipResult::Incomplete;
}

} // namespace net
