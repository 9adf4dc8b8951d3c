#include "ui/controls/MarkedText.h"

namespace ui {

std::vector<std::u16string> SplitMarkedText(std::u16string_view text, std::u16string_view mark) {
    if (mark.empty())
        return {std::u16string(text)};
    std::vector<std::u16string> pieces;
    std::u16string_view rest = text;
    for (;;) {
        // A rest that is the mark alone ends the split without an empty piece before it.
        if (rest == mark) {
            pieces.emplace_back(rest);
            return pieces;
        }
        const std::size_t at = rest.find(mark);
        if (at == std::u16string_view::npos)
            break;
        pieces.emplace_back(rest.substr(0, at));
        pieces.emplace_back(mark);
        rest.remove_prefix(at + mark.size());
    }
    if (!rest.empty())
        pieces.emplace_back(rest);
    return pieces;
}

} // namespace ui
