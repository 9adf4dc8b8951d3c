#include "fuzz/preview/DwgPreviewFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    preview::FuzzDwgPreview(data, size);
    return 0;
}
