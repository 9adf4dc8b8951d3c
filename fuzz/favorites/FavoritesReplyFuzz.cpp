#include "fuzz/favorites/FavoritesReplyFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    favorites::FuzzFavoritesReply(data, size);
    return 0;
}
