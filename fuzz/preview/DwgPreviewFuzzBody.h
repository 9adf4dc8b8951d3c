#pragma once

#include <cstddef>
#include <cstdint>

namespace preview {

// Reads the bytes as a drawing file's preview and, when there is one, composes it into a list
// cell and a dialog cell. Aborts when a picture's pixels disagree with its size.
void FuzzDwgPreview(const uint8_t* data, size_t size);

} // namespace preview
