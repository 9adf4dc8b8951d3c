#include "fuzz/service/CollectionIntakeFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    service::FuzzCollectionIntake(data, size);
    return 0;
}
