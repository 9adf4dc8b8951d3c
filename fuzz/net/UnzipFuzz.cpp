#include "fuzz/net/UnzipFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    net::FuzzUnzip(data, size);
    return 0;
}
