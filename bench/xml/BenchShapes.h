#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// One kind of document the loaders are timed on. Make returns the file's bytes, about
// `targetBytes` long, always the same for the same size.
struct Shape {
    const char* name;
    std::string (*make)(size_t targetBytes);
};

// Catalogue replies, attribute-heavy and text-heavy ASCII, Chinese text in UTF-8, UTF-16LE with a
// mark, 10,000 levels of nesting, and documents full of comments and CDATA sections.
const std::vector<Shape>& Shapes();

} // namespace bench
