#include "xml/CodePages.h"

#include "xml/CharsetTable.h"

#include <algorithm>
#include <iterator>

namespace xml {
namespace {

struct CodePageConverter {
    int codePage;
    const char* converter;
};

// Sorted by code page.
// clang-format off
constexpr CodePageConverter kConverters[] = {
    {37, "ibm037"}, {437, "ibm437"}, {500, "ibm500"}, {708, "asmo-708"}, {720, "ibm-720"},
    {737, "ibm737"}, {775, "ibm775"}, {850, "ibm850"}, {852, "ibm852"}, {855, "ibm855"},
    {857, "ibm857"}, {858, "ibm00858"}, {860, "ibm860"}, {861, "ibm861"}, {862, "dos-862"},
    {863, "ibm863"}, {864, "ibm864"}, {865, "ibm865"}, {866, "cp866"}, {869, "ibm869"},
    {870, "ibm870"}, {874, "windows-874"}, {875, "cp875"}, {932, "windows-932"},
    {936, "windows-936"}, {949, "windows-949"}, {950, "windows-950"}, {1026, "ibm1026"},
    {1047, "ibm01047"}, {1140, "ibm01140"}, {1141, "ibm01141"}, {1142, "ibm01142"},
    {1143, "ibm01143"}, {1144, "ibm01144"}, {1145, "ibm01145"}, {1146, "ibm01146"},
    {1147, "ibm01147"}, {1148, "ibm01148"}, {1149, "ibm01149"}, {1200, "UTF-16LE"},
    {1201, "UTF-16BE"}, {1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"},
    {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
    {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"}, {10000, "macintosh"},
    {10006, "x-mac-greek"}, {10007, "x-mac-cyrillic"}, {10029, "x-mac-ce"},
    {10081, "x-mac-turkish"}, {12000, "UTF-32LE"}, {12001, "UTF-32BE"}, {20127, "US-ASCII"},
    {20273, "ibm273"}, {20277, "ibm277"}, {20278, "ibm278"}, {20280, "ibm280"}, {20284, "ibm284"},
    {20285, "ibm285"}, {20290, "ibm290"}, {20297, "ibm297"}, {20420, "ibm420"}, {20424, "ibm424"},
    {20838, "ibm-838"}, {20866, "koi8-r"}, {20871, "ibm871"}, {20932, "ibm-33722"},
    {20936, "ibm-1383"}, {21025, "ibm-1025"}, {21866, "koi8-u"}, {28591, "ISO-8859-1"},
    {28592, "iso-8859-2"}, {28593, "iso-8859-3"}, {28594, "iso-8859-4"}, {28595, "iso-8859-5"},
    {28596, "iso-8859-6"}, {28597, "iso-8859-7"}, {28598, "iso-8859-8"}, {28599, "iso-8859-9"},
    {28603, "iso-8859-13"}, {28605, "iso-8859-15"}, {38598, "iso-8859-8-i"},
    {50220, "iso-2022-jp"}, {50221, "ISO_2022,locale=ja,version=2"},
    {50222, "ISO_2022,locale=ja,version=1"}, {50225, "iso-2022-kr"},
    {50227, "ISO_2022,locale=zh,version=0"}, {50229, "ISO_2022,locale=zh,version=1"},
    {51932, "x-euc-jp"}, {51936, "euc-cn"}, {51949, "euc-kr"}, {52936, "hz-gb-2312"},
    {54936, "gb18030"}, {57002, "x-iscii-de"}, {57003, "x-iscii-be"}, {57004, "x-iscii-ta"},
    {57005, "x-iscii-te"}, {57006, "x-iscii-as"}, {57007, "x-iscii-or"}, {57008, "x-iscii-ka"},
    {57009, "x-iscii-ma"}, {57010, "x-iscii-gu"}, {57011, "x-iscii-pa"}, {65000, "UTF-7"},
    {65001, "UTF-8"},
};
// clang-format on

constexpr const char* kAnsiConverter = "gb18030";

} // namespace

const char* ConverterOfCodePage(int codePage) {
    if (codePage == kCodePageUtf32)
        return "UTF-32LE";
    const auto found = std::lower_bound(
        std::begin(kConverters), std::end(kConverters), codePage,
        [](const CodePageConverter& entry, int page) { return entry.codePage < page; });
    if (found == std::end(kConverters) || found->codePage != codePage)
        return kAnsiConverter;
    return found->converter;
}

bool CodePageReportsLoss(int codePage) {
    switch (codePage) {
    case 50220:
    case 50221:
    case 50222:
    case 50225:
    case 50227:
    case 50229:
    case 52936:
    case 54936:
    case 65000:
    case 65001:
        return false;
    default:
        return !(codePage >= 57002 && codePage <= 57011);
    }
}

} // namespace xml
