#pragma once

#include <string>
#include <string_view>

namespace preview {

// What the label fitter needs of the window's base font: the width in pixels of a wide character
// (the width of "画") and of a narrow one (the width of "D"), and the screen scale.
struct LabelMetrics {
    int wideWidth = 0;
    int narrowWidth = 0;
    float scaleFactor = 1.0f;
};

// The label of a thumbnail cell: text unchanged when its estimated width is at most 132 x
// scaleFactor pixels; otherwise the first prefix wider than 127 x scaleFactor pixels less its
// last two characters, followed by "...". Widths are the system's text-width estimate: each
// UTF-16 unit of a character that takes two or more bytes in the system's ANSI code page counts
// as wide, any other as narrow. A prefix never splits a surrogate pair.
std::u16string FitLabel(std::u16string_view text, const LabelMetrics& metrics);

} // namespace preview
