#pragma once

#include <string>
#include <string_view>

// The two conversions of text that crosses the wire.
namespace net {

// Bytes in the system's ANSI code page (GB18030) to UTF-8; the result may be longer.
std::string AnsiToUtf8(std::string_view ansiBytes);

// Text to the bytes the system sends: through the ANSI code page (a character it cannot hold
// becomes '?'), then UTF-8.
std::string TextToWire(std::u16string_view text);

// A reply's UTF-8 bytes to text. The bytes end at the first zero byte; invalid sequences become
// U+FFFD.
std::u16string Utf8ToText(std::string_view utf8Bytes);

} // namespace net
