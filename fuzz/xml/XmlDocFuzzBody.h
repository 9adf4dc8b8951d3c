#pragma once

#include <cstddef>
#include <cstdint>

namespace xml {

// Parses the bytes as a document (as UTF-16 units and through LoadTextFile as a file), walks
// every element reading its attributes and texts, and applies a few edits. A file parsed while
// it is read (also with a piece boundary inside the input) must give exactly the parse of its
// whole text; the process aborts when it does not.
void FuzzXmlDocument(const uint8_t* data, size_t size);

} // namespace xml
