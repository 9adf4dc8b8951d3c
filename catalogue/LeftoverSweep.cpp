#include "catalogue/LeftoverSweep.h"

#include "base/LeftoverTemporaries.h"
#include "catalogue/Ads.h"
#include "catalogue/SearchCache.h"

namespace catalogue {
namespace {

// The cached blocks lie two folder levels below the search folder: <gallery>/<category>/<file>.
constexpr int kCacheLevels = 2;

} // namespace

void SweepLeftoverTemporaries(const std::filesystem::path& dataFolder,
                              const std::filesystem::path& settingsFile) {
    base::SweepLeftoverTemporaries(dataFolder);
    base::SweepLeftoverTemporaries(AdFolder(dataFolder));
    base::SweepLeftoverTemporaries(SearchFolder(dataFolder), kCacheLevels);
    base::SweepLeftoverTemporariesOf(settingsFile);
}

} // namespace catalogue
