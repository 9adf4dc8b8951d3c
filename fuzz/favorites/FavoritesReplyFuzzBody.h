#pragma once

#include <cstddef>
#include <cstdint>

namespace favorites {

// Reads the bytes as the service's folder-list and block-list replies (UTF-8) and applies both
// to a mirror in a private folder, twice, so that the second load deletes what vanished. Aborts
// when a reader's result contradicts its form, when a list entry's name leaves the mirror, or
// when a file beside the mirror, or one a link inside the mirror points to, is touched.
void FuzzFavoritesReply(const uint8_t* data, size_t size);

} // namespace favorites
