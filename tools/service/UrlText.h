#pragma once

#include <string>
#include <string_view>

// Text forms of URL parts and of names that arrive on the wire.
namespace service {

// Decodes %XX escapes (a malformed escape stays as it is); '+' is kept.
std::string PercentDecode(std::string_view text);
// Escapes every byte except unreserved ASCII (letters, digits, "-._~") as %XX.
std::string PercentEncode(std::string_view bytes);
// Bytes that name a file on the wire, as UTF-8: valid UTF-8 stays, anything else is read in the
// system's ANSI code page (GB18030), as legacy peers send it.
std::string WireNameToUtf8(std::string_view bytes);
// Text for XML content or a quoted attribute: '&', '<', '>' and '"' as entities.
std::string EscapeXml(std::string_view text);

} // namespace service
