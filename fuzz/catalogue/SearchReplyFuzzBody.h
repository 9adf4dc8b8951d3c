#pragma once

#include <cstddef>
#include <cstdint>

namespace catalogue {

// Reads the bytes (UTF-8) as the service's reply to a block search. Aborts when a folder or file
// name that could leave the search cache comes through, or when a reply that is not ok carries
// entries.
void FuzzSearchReply(const uint8_t* data, size_t size);

} // namespace catalogue
