#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// The bytes of the sample library's drawing with this serial number (0 or more): a technical
// sketch as its preview, whose size, background and style (R2000 with a DIB, R2018 with a PNG)
// vary with the serial.
std::string SampleDrawing(int serial);

// Writes the drawings of serials 0..count-1 into folder (created when missing) as
// "Block_<serial>.dwg" and returns their paths in serial order; an empty list when one cannot be
// written.
std::vector<std::filesystem::path> WriteSampleDrawings(const std::filesystem::path& folder,
                                                       int count);

} // namespace service
