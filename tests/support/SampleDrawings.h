#pragma once

#include <filesystem>

// Drawings for the tests that read files, made by the reference service's sample generator, so
// that a clone without the real drawings beside it runs them too.
namespace testsupport {

// Writes the sample library's drawing of serial (a technical sketch as its preview: a DIB in an
// R2000 file for an even serial, a PNG in an R2018 file for an odd one) to file, creating its
// folder; false when it cannot be written.
bool WriteSampleDrawing(const std::filesystem::path& file, int serial);

// Writes an R2000 drawing whose image data lists no entry at all, as many real drawings do: a
// drawing without a preview. False when it cannot be written.
bool WriteDrawingWithoutPreview(const std::filesystem::path& file);

} // namespace testsupport
