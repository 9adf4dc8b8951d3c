#include "fuzz/xml/XmlDocFuzzBody.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    xml::FuzzXmlDocument(data, size);
    return 0;
}
