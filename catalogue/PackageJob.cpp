#include "catalogue/PackageJob.h"

#include "base/LeftoverTemporaries.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"
#include "net/Archive.h"
#include "net/FileHelpers.h"
#include "net/WebClient.h"

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace catalogue {
namespace fs = std::filesystem;
namespace {

constexpr std::u16string_view kArchiveSuffix = u".zip";
constexpr std::u16string_view kSetAsideSuffix = u"_tempDel";
constexpr std::u16string_view kStagingPrefix = u".";
constexpr std::u16string_view kStagingSuffix = u"_tempNew";
// The download's progress goes out with wParam 0: high word 0 is never a thumbnail's key.
constexpr uint16_t kPackageDownloadId = 0;

fs::path Child(const fs::path& folder, std::u16string_view name) {
    return folder / base::Utf16ToUtf8(name);
}

fs::path Child(const fs::path& folder, std::u16string_view prefix, std::u16string_view name,
               std::u16string_view suffix) {
    std::u16string full(prefix);
    full.append(name).append(suffix);
    return Child(folder, full);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

// A plain rename, never a copy: each step of the replacement must be atomic, so that whatever
// moment the process dies at, every folder involved is whole.
bool Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

// Writes every unpacked file to the disk before the folders are swapped, so that after a power
// cut the new gallery folder does not hold files that lost their data.
void FlushToDisk(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

// True for the name of a package download's temporary file: "." + N + ".zip." + sixteen
// hexadecimal digits. At start no download runs, so such a file is left from one that was killed.
// The start-up sweep removes it too; recovery does not wait for the sweep.
bool IsDeadDownload(const std::string& name) {
    constexpr size_t kDigitsAndDot = 17;
    return base::IsLeftoverTemporaryName(name) &&
           std::string_view(name).substr(0, name.size() - kDigitsAndDot).ends_with(".zip");
}

// Brings one gallery back to a whole folder after an interrupted replacement: a folder set aside
// with no gallery folder in its place goes back. When the gallery folder is there and the job
// was still under way (its staging folder exists), the gallery folder is the new one, renamed in
// only after a complete extraction, so the old one is deleted.
void RecoverGallery(const fs::path& dataFolder, std::u16string_view gallery, bool jobUnderWay) {
    const fs::path folder = Child(dataFolder, gallery);
    const fs::path aside = SetAsidePath(dataFolder, gallery);
    if (!IsFolder(aside))
        return;
    if (!Exists(folder))
        Rename(aside, folder);
    else if (jobUnderWay)
        net::DeleteTree(aside);
}

// Puts the unpacked folder in the gallery's place; the previous folder (if any) is set aside
// first and deleted once the new one is in. False, with the previous folder back, when a step
// fails.
bool SwapIn(const fs::path& unpacked, const fs::path& folder, const fs::path& aside) {
    const bool hadFolder = Exists(folder);
    if (hadFolder && !Rename(folder, aside))
        return false;
    if (!Rename(unpacked, folder)) {
        if (hadFolder)
            Rename(aside, folder);
        return false;
    }
    net::DeleteTree(aside);
    return true;
}

PackageOutcome Install(const PackageRequest& request, const fs::path& archive,
                       net::ProgressSink& sink) {
    const fs::path& data = request.dataFolder;
    const fs::path staging = StagingPath(data, request.gallery);
    const fs::path aside = SetAsidePath(data, request.gallery);
    RecoverGallery(data, request.gallery, IsFolder(staging));
    net::DeleteTree(aside);
    net::DeleteTree(staging);
    // The staging folder also marks the job as under way until the new folder is in place.
    const net::UnzipResult result = net::MakeDirectories(staging)
                                        ? net::UnzipToFolder(archive, staging, &sink)
                                        : net::UnzipResult::Failed;
    // Once unpacked (or found broken) the package is of no further use. Deleted before the flush,
    // its pages never need to reach the disk.
    std::error_code error;
    fs::remove(archive, error);
    const fs::path unpacked = Child(staging, request.gallery);
    bool installed = result == net::UnzipResult::Complete && IsFolder(unpacked);
    if (installed) {
        FlushToDisk(staging);
        installed = SwapIn(unpacked, Child(data, request.gallery), aside);
    }
    if (installed)
        RecordInstalledVersion(data, request.gallery, request.ver);
    net::DeleteTree(staging);
    return installed ? PackageOutcome::Installed : PackageOutcome::UnpackFailed;
}

PackageOutcome Run(net::WebClient& client, const PackageRequest& request, net::ProgressSink& sink) {
    if (!base::IsSafeName(request.gallery) || request.url.empty() ||
        !net::MakeDirectories(request.dataFolder))
        return PackageOutcome::DownloadFailed;
    const fs::path archive = PackageArchivePath(request.dataFolder, request.gallery);
    std::error_code error;
    fs::remove(archive, error);
    if (!client.DownloadFile(request.url, archive, nullptr, net::kStoredStack, kPackageDownloadId,
                             &sink))
        return PackageOutcome::DownloadFailed;
    return Install(request, archive, sink);
}

} // namespace

fs::path PackageArchivePath(const fs::path& dataFolder, std::u16string_view gallery) {
    return Child(dataFolder, {}, gallery, kArchiveSuffix);
}

fs::path SetAsidePath(const fs::path& dataFolder, std::u16string_view gallery) {
    return Child(dataFolder, {}, gallery, kSetAsideSuffix);
}

fs::path StagingPath(const fs::path& dataFolder, std::u16string_view gallery) {
    return Child(dataFolder, kStagingPrefix, gallery, kStagingSuffix);
}

PackageOutcome RunPackageJob(net::WebClient& client, const PackageRequest& request,
                             net::ProgressSink& sink) {
    sink.Post(net::ProgressMessage, kPackageJobStarted, 0);
    const PackageOutcome outcome = Run(client, request, sink);
    sink.Post(net::ProgressMessage, kPackageJobEnded, outcome == PackageOutcome::Installed);
    return outcome;
}

void RecoverInterruptedPackages(const fs::path& dataFolder) {
    // A package download killed half-way left its temporary file; it goes.
    // A job keeps its staging folder until the new gallery folder is in place and the old one
    // deleted, so a staging folder marks a gallery that was being replaced. A "_tempDel" folder
    // without one was not left half-way by a job (it may even be a gallery of that name): it is
    // only put back when its gallery folder is missing, which never loses anything.
    std::map<std::u16string, bool> galleries; // name -> its job was under way
    std::error_code error;
    for (fs::directory_iterator it(dataFolder, error), end; !error && it != end;
         it.increment(error)) {
        const std::u16string name = base::Utf8ToUtf16(it->path().filename().string());
        std::error_code entryError;
        if (it->is_regular_file(entryError) && IsDeadDownload(it->path().filename().string())) {
            fs::remove(it->path(), entryError);
            continue;
        }
        if (!IsFolder(it->path()))
            continue;
        if (name.starts_with(kStagingPrefix) && name.ends_with(kStagingSuffix) &&
            name.size() > kStagingPrefix.size() + kStagingSuffix.size()) {
            const std::u16string gallery = name.substr(
                kStagingPrefix.size(), name.size() - kStagingPrefix.size() - kStagingSuffix.size());
            if (base::IsSafeName(gallery))
                galleries[gallery] = true;
        } else if (name.ends_with(kSetAsideSuffix)) {
            const std::u16string gallery = name.substr(0, name.size() - kSetAsideSuffix.size());
            if (base::IsSafeName(gallery))
                galleries.try_emplace(gallery, false);
        }
    }
    for (const auto& [gallery, underWay] : galleries) {
        RecoverGallery(dataFolder, gallery, underWay);
        if (underWay)
            net::DeleteTree(StagingPath(dataFolder, gallery));
    }
}

} // namespace catalogue
