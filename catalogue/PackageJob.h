#pragma once

#include "net/ProgressSink.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace net {
class WebClient;
}

namespace catalogue {

// wParam values of the package job's ProgressMessage posts: the package download's bytes come
// with the download's item id 0 in the high word, so as wParam 0.
inline constexpr uintptr_t kPackageDownloaded = 0; // lParam the bytes received so far
inline constexpr uintptr_t kPackageJobEnded = 1;   // lParam 1 installed, 0 failed
inline constexpr uintptr_t kPackageJobStarted = 4; // lParam 0
// The window's own notice that the job's result has been shown long enough (no job runs).
inline constexpr uintptr_t kPackageJobIdle = 5;

// A copy of everything the package worker needs, taken on the window's thread.
struct PackageRequest {
    std::u16string gallery;           // the gallery's name, also its folder's name
    std::u16string url, ver;          // from the catalogue
    std::filesystem::path dataFolder; // the folder that holds the gallery folders
};

enum class PackageOutcome { Installed, DownloadFailed, UnpackFailed };

// Files of a package job for gallery N in data folder R: the downloaded package R/N.zip, the
// previous gallery folder while it is being replaced R/N_tempDel, and the private folder the
// package unpacks into, R/.N_tempNew.
std::filesystem::path PackageArchivePath(const std::filesystem::path& dataFolder,
                                         std::u16string_view gallery);
std::filesystem::path SetAsidePath(const std::filesystem::path& dataFolder,
                                   std::u16string_view gallery);
std::filesystem::path StagingPath(const std::filesystem::path& dataFolder,
                                  std::u16string_view gallery);

// Runs the whole job on the calling (worker) thread and reports only through sink: wParam 4 at
// the start, the download's progress (wParam 0, bytes), the unpacking's (wParam 100, percent),
// and wParam 1 with lParam 1 or 0 at the end. The package is downloaded to R/N.zip (an old one
// is deleted first) and unpacked into the private folder; only a complete extraction holding
// the folder N replaces R/N, and only then is ver recorded in "version.ini". Any failure leaves
// the previous gallery folder and its recorded version as they were. A name that could leave
// the data folder, or an empty url, fails at once without touching the disk.
PackageOutcome RunPackageJob(net::WebClient& client, const PackageRequest& request,
                             net::ProgressSink& sink);

// At start, before the library tree is loaded: brings every gallery a package job left
// half-replaced (crash, power cut) back to a complete folder, the old or the new one, and
// removes the job's private unpacking folders and the temporary files of killed downloads.
void RecoverInterruptedPackages(const std::filesystem::path& dataFolder);

} // namespace catalogue
