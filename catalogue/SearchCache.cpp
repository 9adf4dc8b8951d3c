#include "catalogue/SearchCache.h"

#include "base/IniFile.h"
#include "base/RegularFile.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "base/TextNumbers.h"

#include <mutex>

namespace catalogue {
namespace {

std::mutex& VersionFileLock() {
    static std::mutex lock;
    return lock;
}

// A key that "ver.ini" can hold on its own line and read back as written.
bool FitsAsKey(std::u16string_view name) {
    if (name.empty() || name.front() == u';' || name.front() == u'#' || name.front() == u'[' ||
        name.front() == u' ' || name.back() == u' ' || name.front() == u'\t' ||
        name.back() == u'\t')
        return false;
    return name.find_first_of(u"=\r\n") == std::u16string_view::npos;
}

std::filesystem::path PathOf(std::u16string_view name) {
    return base::Utf16ToUtf8(name);
}

} // namespace

std::filesystem::path SearchFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / PathOf(kSearchFolderName);
}

void ApplyCacheVersions(const std::filesystem::path& dataFolder,
                        const std::vector<CacheVersion>& versions) {
    const std::filesystem::path folder = SearchFolder(dataFolder);
    const std::filesystem::path file = folder / PathOf(kCacheVersionFile);
    std::lock_guard lock(VersionFileLock());
    for (const CacheVersion& version : versions) {
        if (!base::IsSafeName(version.name) || !FitsAsKey(version.name))
            continue;
        if (base::GetProfileInt(file, kCacheVersionSection, version.name, -1) >= version.t)
            continue;
        // remove_all takes a link away without following it, so nothing outside is touched.
        std::error_code error;
        std::filesystem::remove_all(folder / PathOf(version.name), error);
        base::WriteProfileString(file, kCacheVersionSection, version.name,
                                 base::DecimalText(version.t));
    }
}

std::filesystem::path CachePath(const std::filesystem::path& dataFolder,
                                std::u16string_view gallery, std::u16string_view category,
                                std::u16string_view fileName) {
    if (!base::IsSafeName(gallery) || !base::IsSafeName(category) || !base::IsSafeName(fileName))
        return {};
    return SearchFolder(dataFolder) / PathOf(gallery) / PathOf(category) / PathOf(fileName);
}

bool IsInSearchCache(const std::filesystem::path& dataFolder, const std::filesystem::path& path) {
    const std::filesystem::path folder = SearchFolder(dataFolder).lexically_normal();
    const std::filesystem::path normal = path.lexically_normal();
    auto inner = normal.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++inner) {
        if (part->empty() && std::next(part) == folder.end())
            break; // a trailing separator
        if (inner == normal.end() || *inner != *part)
            return false;
    }
    return inner != normal.end();
}

void PlaceResult(const std::filesystem::path& dataFolder,
                 const std::set<std::filesystem::path>& collected, SearchResult& result) {
    result.localPath.clear();
    result.status = ResultStatus::Missing;
    if (!base::IsSafeName(result.gallery) || !base::IsSafeName(result.category) ||
        !base::IsSafeName(result.name))
        return;
    const std::filesystem::path installed =
        dataFolder / PathOf(result.gallery) / PathOf(result.category) / PathOf(result.name);
    const bool isCollected = collected.count(installed) > 0;
    if (base::IsRegularFile(installed)) {
        result.localPath = installed;
        result.status = isCollected ? ResultStatus::Collected : ResultStatus::Installed;
        return;
    }
    result.localPath = CachePath(dataFolder, result.gallery, result.category, result.name);
    if (base::IsRegularFile(result.localPath))
        result.status =
            collected.count(result.localPath) ? ResultStatus::Collected : ResultStatus::Cached;
}

} // namespace catalogue
