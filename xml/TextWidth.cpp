#include "xml/TextWidth.h"

#include "xml/TextCodec.h"

namespace xml {

WidthClasses ClassifyWidths(std::u16string_view text) {
    WidthClasses classes;
    size_t i = 0;
    while (i < text.size()) {
        bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                    text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        size_t units = pair ? 2 : 1;
        std::string bytes = xml::Utf16ToAnsi(text.substr(i, units));
        (bytes.size() >= 2 ? classes.wide : classes.narrow) += static_cast<int>(units);
        i += units;
    }
    return classes;
}

int EstimateTextWidth(std::u16string_view text, int wideWidth, int narrowWidth) {
    WidthClasses classes = ClassifyWidths(text);
    return wideWidth * classes.wide + narrowWidth * classes.narrow;
}

} // namespace xml
