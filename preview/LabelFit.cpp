#include "preview/LabelFit.h"

#include "preview/Thumbnail.h"
#include "xml/TextWidth.h"

#include <vector>

namespace preview {
namespace {

// A cut label leaves this much of the cell free for its "...".
constexpr int kMarginUnits = 5;

// The UTF-16 units of the character starting at i: two for a surrogate pair, else one.
size_t CharacterUnits(std::u16string_view text, size_t i) {
    const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

} // namespace

std::u16string FitLabel(std::u16string_view text, const LabelMetrics& metrics) {
    // Where each character ends and the estimated width of the text up to there.
    std::vector<size_t> ends;
    std::vector<long long> widths;
    long long width = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t units = CharacterUnits(text, i);
        width +=
            xml::EstimateTextWidth(text.substr(i, units), metrics.wideWidth, metrics.narrowWidth);
        i += units;
        ends.push_back(i);
        widths.push_back(width);
    }
    const float scale = metrics.scaleFactor;
    const float cellWidth = static_cast<float>(kCellWidthUnits) * scale;
    if (static_cast<float>(width) <= cellWidth)
        return std::u16string(text);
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
    if (label.size() < text.size())
        label += u"...";
    return label;
}

} // namespace preview
