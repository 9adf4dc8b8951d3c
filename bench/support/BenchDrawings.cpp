#include "bench/support/BenchDrawings.h"

#include <algorithm>
#include <system_error>

#include "preview/DwgPreview.h"
#include "tools/service/SampleLibrary.h"

namespace bench {

namespace {

// As many as the real drawings that carry a preview, so a run over either reads alike.
constexpr int kSampleCount = 11;

} // namespace

std::vector<std::filesystem::path> SampleDrawings(const std::filesystem::path& work) {
    return service::WriteSampleDrawings(work, kSampleCount);
}

std::vector<std::filesystem::path> DrawingsWithPreviews(const std::filesystem::path& folder,
                                                        const std::filesystem::path& work) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // A missing folder ends the walk with an error instead of throwing.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (path.extension() == ".dwg" && preview::ReadDwgPreview(path))
            found.push_back(path);
    }
    if (found.empty())
        return SampleDrawings(work);
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace bench
