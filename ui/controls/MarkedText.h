#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Splits text into the pieces that the marked-text drawing paints one after another, every piece
// equal to mark standing for an occurrence of it (exact, case-sensitive). Walking the rest of the
// text: when the rest equals mark exactly it is the last piece; otherwise the part before the next
// occurrence is a piece (possibly empty), followed by mark, and the walk goes on after the
// occurrence; a non-empty rest without an occurrence is the last piece. So «共12条结果» with «12»
// gives «共», «12», «条结果», and «门门» with «门» gives «», «门», «门». An empty mark marks
// nothing: the whole text is the one piece.
std::vector<std::u16string> SplitMarkedText(std::u16string_view text, std::u16string_view mark);

} // namespace ui
