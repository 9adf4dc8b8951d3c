#pragma once

#include <filesystem>

namespace service {

struct SampleLibraryCounts {
    int galleries = 0;
    int subCategories = 0;
    int drawings = 0;
};

// Writes the sample library into `folder`, always the same (fixed seed): 4 gallery types, 10
// galleries with Chinese names and 1 to 25 sub-categories each, 2 to 4 drawings per
// sub-category whose previews alternate between the R2000 style (DIB) and the R2018 style (PNG).
// The layout is the one LibraryScanner reads. Returns what was written; zero counts when the
// folder cannot be written.
SampleLibraryCounts GenerateSampleLibrary(const std::filesystem::path& folder);

} // namespace service
