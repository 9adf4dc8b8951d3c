#pragma once

#include <string>
#include <string_view>

namespace net {

// Escapes the bytes of url (as UTF-8) that may not stand in a URL as '%' and two lower-case hex
// digits: spaces, controls, non-ASCII bytes, '"', '<', '>', '\', '^', '`', '{', '|', '}', and a
// '%' that does not start an escape. Delimiters (": / ? # [ ] @ ! $ & ' ( ) * + , ; =") and
// existing "%XX" escapes are kept, so escaping twice changes nothing. "" gives "".
std::u16string EscapeUrl(std::u16string_view url);

// EscapeUrl's result as the UTF-8 bytes handed to the transfer library.
std::string EscapedUrlBytes(std::u16string_view url);

// Percent-encodes a query value as UTF-8: every byte except letters, digits and "-._~" becomes
// '%' and two upper-case hex digits, so the value cannot add or cut parameters.
std::string PercentEncode(std::u16string_view value);

} // namespace net
