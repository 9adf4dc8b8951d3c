#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/controls/MarkedText.h"

namespace {

using Pieces = std::vector<std::u16string>;

TEST(MarkedTextTest, SplitsAroundEveryOccurrenceOfTheMark) {
    // clang-format off
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string mark;
        Pieces pieces;
    } cases[] = {
        {"count inside a sentence",  u"共12条结果", u"12", {u"共", u"12", u"条结果"}},
        {"mark twice in a row",      u"门门",       u"门", {u"", u"门", u"门"}},
        {"mark at the start",        u"门窗",       u"门", {u"", u"门", u"窗"}},
        {"mark at the end",          u"木门",       u"门", {u"木", u"门"}},
        {"text is the mark",         u"门",         u"门", {u"门"}},
        {"two apart",                u"门a门b",     u"门", {u"", u"门", u"a", u"门", u"b"}},
        {"empty mark marks nothing", u"共12条结果", u"",   {u"共12条结果"}},
        {"empty mark, empty text",   u"",           u"",   {u""}},
        {"no occurrence",            u"窗户",       u"门", {u"窗户"}},
        {"empty text",               u"",           u"门", {}},
        {"case counts",              u"Door",       u"door", {u"Door"}},
        {"mark longer than text",    u"1",          u"12", {u"1"}},
        {"overlapping occurrences",  u"aaa",        u"aa", {u"", u"aa", u"a"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui::SplitMarkedText(c.text, c.mark), c.pieces);
    }
}

} // namespace
