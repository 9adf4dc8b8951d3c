#include "net/WireText.h"
#include "base/TextConvert.h"

#include "xml/TextCodec.h"

namespace net {

std::string AnsiToUtf8(std::string_view ansiBytes) {
    return base::Utf16ToUtf8(xml::AnsiToUtf16(ansiBytes));
}

std::string TextToWire(std::u16string_view text) {
    return AnsiToUtf8(xml::Utf16ToAnsi(text));
}

std::u16string Utf8ToText(std::string_view utf8Bytes) {
    size_t zero = utf8Bytes.find('\0');
    if (zero != std::string_view::npos)
        utf8Bytes = utf8Bytes.substr(0, zero);
    return base::Utf8ToUtf16(utf8Bytes);
}

} // namespace net
