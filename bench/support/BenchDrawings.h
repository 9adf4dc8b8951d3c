#pragma once

#include <filesystem>
#include <vector>

namespace bench {

// The drawings a benchmark reads: those in folder (the real drawings beside the checkout) that
// carry a readable preview, sorted by name. When there are none, or folder is missing, the
// sample drawings written into work instead; an empty list only when those cannot be written.
std::vector<std::filesystem::path> DrawingsWithPreviews(const std::filesystem::path& folder,
                                                        const std::filesystem::path& work);

// The eleven sample library drawings written into work (DIB and PNG previews of the library's
// sizes, light and dark).
std::vector<std::filesystem::path> SampleDrawings(const std::filesystem::path& work);

} // namespace bench
