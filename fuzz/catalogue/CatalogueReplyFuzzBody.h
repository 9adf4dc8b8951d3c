#pragma once

#include <cstddef>
#include <cstdint>

namespace catalogue {

// Reads the bytes both ways the catalogue arrives: as the file "NewAllGalleryType.xml" in a
// private data folder (any encoding the file may declare), and as the service's reply (UTF-8)
// that is stored as that file and loaded back. Aborts when a gallery whose name could leave the
// data folder comes through, when a type key or an item is malformed, when a stored reply does
// not load back, or when one stored as UTF-8 loads back as another catalogue than it gave.
void FuzzCatalogueReply(const uint8_t* data, size_t size);

} // namespace catalogue
