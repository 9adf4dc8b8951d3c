#pragma once

#include <string_view>

namespace xml {

// How many UTF-16 units of text stand for characters that are wide in the system's ANSI code
// page (two or more bytes) and how many for narrow ones (one byte).
struct WidthClasses {
    int wide = 0;
    int narrow = 0;
};
WidthClasses ClassifyWidths(std::u16string_view text);

// The quick text width: every wide character as wide as "画" (wideWidth), every narrow one as wide
// as "D" (narrowWidth).
int EstimateTextWidth(std::u16string_view text, int wideWidth, int narrowWidth);

} // namespace xml
