#include "preview/LabelFit.h"

#include "xml/TextCodec.h"

#include <vector>

namespace preview {
namespace {

constexpr int kCellWidthUnits = 132;
constexpr int kMarginUnits = 5;

// The UTF-16 units of the character starting at i: two for a surrogate pair, else one.
size_t CharacterUnits(std::u16string_view text, size_t i) {
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

// A character is wide when the system's ANSI code page needs two or more bytes for it. ASCII is
// one byte there, which spares the conversion for most file names.
bool IsWide(std::u16string_view character) {
    if (character.size() == 1 && character[0] < 0x80) {
        return false;
    }
    return xml::Utf16ToAnsi(character).size() >= 2;
}

} // namespace

std::u16string FitLabel(std::u16string_view text, const LabelMetrics& metrics) {
    // Where each character starts and the estimated width of the text up to its end.
    std::vector<size_t> ends;
    std::vector<long long> widths;
    long long width = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t units = CharacterUnits(text, i);
        width += IsWide(text.substr(i, units)) ? metrics.wideWidth : metrics.narrowWidth;
        i += units;
        ends.push_back(i);
        widths.push_back(width);
    }
    const float scale = metrics.scaleFactor;
    const float cellWidth = static_cast<float>(kCellWidthUnits) * scale;
    if (static_cast<float>(width) <= cellWidth) {
        return std::u16string(text);
    }
    const float cutWidth = cellWidth - static_cast<float>(kMarginUnits) * scale;
    size_t keep = text.size();
    for (size_t count = 1; count <= ends.size(); ++count) {
        if (static_cast<float>(widths[count - 1]) > cutWidth) {
            // The first prefix too wide for the label, less its last two characters.
            keep = count >= 3 ? ends[count - 3] : 0;
            break;
        }
    }
    std::u16string label(text.substr(0, keep));
    if (label.size() < text.size()) {
        label += u"...";
    }
    return label;
}

} // namespace preview
