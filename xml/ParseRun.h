#pragma once

#include "xml/TagStack.h"
#include "xml/TokenScanner.h"

#include <string>
#include <string_view>

namespace xml {

// A parse in progress, which may take its text in pieces as a file is read: the scanner, the
// tags still open, the element that takes new children and where report entries go.
struct ParseRun {
    ParseRun(std::u16string_view text, std::u16string& out) : scanner(text, &out), report(out) {}

    TokenScanner scanner;
    TagStack stack;
    ElementIndex parent = 0;
    std::u16string& report;
    // A token that ran into the end of the text so far is scanned again only once the text has
    // reached this length, so that a long token costs time in proportion to its length.
    size_t retryAt = 0;
};

} // namespace xml
