#pragma once

#include <cstddef>
#include <cstdint>

namespace net {

// Writes the bytes to a file as an archive and unpacks it with UnzipToFolder into a folder deep
// inside a private temporary folder. Aborts when anything appears in the private folder outside
// the destination, when an entry named with an absolute path creates that path, or when an
// archive that cannot be opened leaves anything behind.
void FuzzUnzip(const uint8_t* data, size_t size);

} // namespace net
