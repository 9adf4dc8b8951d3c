#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers in text, read the way the C library's text-to-integer conversion reads them: every
// number the host, a launch command, a settings file or an INI file gives passes through here.
namespace base {

// Leading white space (space, tab, line breaks, vertical tab, form feed), an optional sign, then
// the leading decimal digits; 0 when there are none ("12abc" is 12, "abc" is 0). A value beyond
// the 64-bit range saturates at the end on its side (INT64_MAX or INT64_MIN); a caller with a
// narrower range checks it on the returned value.
std::int64_t LeadingInteger(std::u16string_view text);

// The same, saturated to the 32-bit range.
std::int32_t LeadingInt32(std::u16string_view text);

// The decimal text of value ("-12").
std::u16string DecimalText(std::int64_t value);

} // namespace base
