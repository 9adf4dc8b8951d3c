#include "preview/LabelFit.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

std::u16string Repeat(std::u16string_view piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct LabelCase {
    const char* name;
    std::u16string text;
    LabelMetrics metrics;
    std::u16string expected;
};

class FitLabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FitLabelTable, CutsToTheCellWidth) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(FitLabel(c.text, c.metrics), c.expected);
}

// At scale 1 the cell is 132 pixels wide and a cut label's prefix must exceed 127.
const LabelMetrics kBase{.wideWidth = 12, .narrowWidth = 6, .scaleFactor = 1.0f};

const LabelMetrics kScaled{.wideWidth = 18, .narrowWidth = 9, .scaleFactor = 1.5f};
const LabelMetrics kHuge{.wideWidth = 100, .narrowWidth = 50, .scaleFactor = 1.0f};
const LabelMetrics kUneven{.wideWidth = 13, .narrowWidth = 5, .scaleFactor = 1.0f};
const std::u16string kEmoji = u"\U0001F600";

// clang-format off
const LabelCase kLabelCases[] = {
    {.name = "Empty", .text = u"", .metrics = kBase, .expected = u""},
    {.name = "NarrowExactlyCellWide", .text = Repeat(u"a", 22), .metrics = kBase, .expected = Repeat(u"a", 22)},
    {.name = "NarrowOnePastTheCell", .text = Repeat(u"a", 23), .metrics = kBase, .expected = Repeat(u"a", 20) + u"..."},
    {.name = "WideExactlyCellWide", .text = Repeat(u"画", 11), .metrics = kBase, .expected = Repeat(u"画", 11)},
    {.name = "WideOnePastTheCell", .text = Repeat(u"画", 12), .metrics = kBase, .expected = Repeat(u"画", 9) + u"..."},
    {.name = "Mixed", .text = u"ab" + Repeat(u"门", 12), .metrics = kBase, .expected = u"ab" + Repeat(u"门", 8) + u"..."},
    {.name = "AccentedLetterIsWide", .text = Repeat(u"é", 12), .metrics = kBase, .expected = Repeat(u"é", 9) + u"..."},
    {.name = "SurrogatePairCountsTwiceAndStaysWhole", .text = Repeat(kEmoji, 12), .metrics = kBase, .expected = Repeat(kEmoji, 4) + u"..."},
    {.name = "FirstTwoAlreadyTooWide", .text = u"画画", .metrics = kHuge, .expected = u"..."},
    {.name = "ScaledFits", .text = Repeat(u"a", 22), .metrics = kScaled, .expected = Repeat(u"a", 22)},
    {.name = "ScaledCut", .text = Repeat(u"a", 23), .metrics = kScaled, .expected = Repeat(u"a", 20) + u"..."},
    {.name = "CutPrefixIsTheFirstPast127", .text = Repeat(u"a", 10) + Repeat(u"门", 7), .metrics = kUneven, .expected = Repeat(u"a", 10) + Repeat(u"门", 4) + u"..."},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Labels, FitLabelTable, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace preview
