#include "fuzz/catalogue/SearchReplyFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    catalogue::FuzzSearchReply(data, size);
    return 0;
}
