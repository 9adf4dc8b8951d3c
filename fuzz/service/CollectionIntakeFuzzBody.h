#pragma once

#include <cstddef>
#include <cstdint>

namespace service {

// Takes the bytes in as an uploaded old collection: reads them as an archive and, when they name
// a user, puts them in place of that user's favorites in a store under a private folder. Aborts
// when a name in the result is not safe as a file name, a folder name repeats, a block is not a
// drawing, or the store's folder holds anything but drawings named by block id.
void FuzzCollectionIntake(const uint8_t* data, size_t size);

} // namespace service
