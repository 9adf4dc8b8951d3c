#pragma once

#include <string>
#include <string_view>

namespace xml {

// The charset a text declares, as written: the "encoding" of an XML declaration at offset 0, or
// the charset of a «meta http-equiv="Content-Type"» tag inside a leading «html» element. Empty
// when nothing is declared, the first element is not «html», or markup is malformed.
std::u16string SniffDeclaredEncoding(std::u16string_view text);

} // namespace xml
