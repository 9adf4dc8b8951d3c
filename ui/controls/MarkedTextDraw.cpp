#include "ui/controls/MarkedTextDraw.h"

#include <string>

#include "platform/Canvas.h"
#include "ui/controls/MarkedText.h"

namespace ui {

void DrawMarkedText(platform::Canvas& canvas, const platform::Rect& rect, std::u16string_view text,
                    std::u16string_view mark, platform::Color defaultColour) {
    constexpr platform::TextFlags kLine =
        platform::TextFlags::SingleLine | platform::TextFlags::VCenter;
    int x = rect.left;
    for (const std::u16string& piece : SplitMarkedText(text, mark)) {
        const int w = canvas.MeasureText(piece).cx;
        canvas.SetTextColor(piece == mark ? kMarkColour : defaultColour);
        // Six pixels of slack keep a piece's last glyph from being clipped by rounding.
        canvas.DrawText(piece, {x, rect.top, x + w + 6, rect.bottom}, kLine);
        x += w;
    }
}

} // namespace ui
