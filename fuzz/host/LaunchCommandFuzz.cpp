#include "fuzz/host/LaunchCommandFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::FuzzLaunchCommand(data, size);
    return 0;
}
