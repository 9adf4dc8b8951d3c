#pragma once

#include <cstddef>
#include <cstdint>

namespace preview {

// Reads the bytes as a drawing file's preview and thumbnail cell and composes the preview into a
// list cell and a dialog cell. Aborts when a picture's pixels disagree with its size or the cell
// read straight from the bytes differs from the one composed from the full picture.
void FuzzDwgPreview(const uint8_t* data, size_t size);

} // namespace preview
