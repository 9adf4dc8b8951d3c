#pragma once

namespace xml {

// The ICU converter for a Windows code page: the system's ANSI code page (GB18030) for 0, -1 and
// pages without a converter; UTF-32 little-endian for kCodePageUtf32.
const char* ConverterOfCodePage(int codePage);

// False for the code pages whose conversion cannot tell whether a default character was used
// (ISO-2022, HZ, GB18030, ISCII, UTF-7, UTF-8): no loss is reported for them.
bool CodePageReportsLoss(int codePage);

} // namespace xml
