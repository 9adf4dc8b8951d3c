#include <gtest/gtest.h>

#include "ui/controls/PopTipLayout.h"

using platform::Rect;
using ui::PopTipLayout;

namespace {

TEST(PopTipLayout, ButtonsAndLinesByShapeAndScale) {
    // clang-format off
    struct Case {
        const char* what;
        ui::PopTipShape shape;
        float scale;
        Rect first;
        Rect second;
        Rect line1;
        Rect line2;
    } cases[] = {
        {"two buttons, one line", {.showButtons = true, .twoButtons = true}, 1.0f, {74, 138, 154, 162}, {184, 138, 264, 162}, {0, 76, 347, 96}, {}},
        {"one button centred", {.showButtons = true}, 1.0f, {133, 138, 213, 162}, {}, {0, 76, 347, 96}, {}},
        {"one button at 1.5", {.showButtons = true, .twoLines = true}, 1.5f, {200, 207, 320, 243}, {}, {0, 96, 520, 126}, {0, 132, 520, 162}},
        {"no buttons", {.showButtons = false, .twoButtons = true}, 1.0f, {}, {}, {0, 76, 347, 96}, {}},
        {"two lines", {.showButtons = true, .twoButtons = true, .twoLines = true}, 1.0f, {74, 138, 154, 162}, {184, 138, 264, 162}, {0, 64, 347, 84}, {0, 88, 347, 108}},
    };
    // clang-format on
    for (const Case& c : cases) {
        PopTipLayout layout = ui::LayOutPopTip(c.shape, c.scale);
        EXPECT_EQ(layout.firstButton, c.first) << c.what;
        EXPECT_EQ(layout.secondButton, c.second) << c.what;
        EXPECT_EQ(layout.line1, c.line1) << c.what;
        EXPECT_EQ(layout.line2, c.line2) << c.what;
    }
}

TEST(PopTipLayout, WindowCloseBoxAndTitle) {
    PopTipLayout one = ui::LayOutPopTip({}, 1.0f);
    EXPECT_EQ(one.window, (platform::Size{347, 183}));
    EXPECT_EQ(one.closeBox, (Rect{323, 7, 339, 23}));
    EXPECT_EQ(one.title, (Rect{8, 6, 104, 26}));
    EXPECT_EQ(one.titleStrip, (Rect{1, 1, 346, 30}));
    PopTipLayout two = ui::LayOutPopTip({}, 2.0f);
    EXPECT_EQ(two.window, (platform::Size{694, 366}));
    EXPECT_EQ(two.closeBox, (Rect{646, 14, 678, 46}));
    EXPECT_EQ(two.titleStrip, (Rect{1, 1, 693, 59}));
}

} // namespace
