#include "fuzz/catalogue/CatalogueReplyFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    catalogue::FuzzCatalogueReply(data, size);
    return 0;
}
