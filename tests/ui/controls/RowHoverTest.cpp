#include <gtest/gtest.h>

#include <vector>

#include "ui/controls/RowHover.h"

namespace {

TEST(RowHover, RedrawsTheRowsThePointerLeavesAndEnters) {
    ui::RowHover hover;
    // clang-format off
    struct Step {
        int row;                 // the row under the pointer, -1 none, -2 the pointer left
        std::vector<int> redraw; // in order
        bool track;
        int hovered;
    } steps[] = {
        {.row = 2, .redraw = {2}, .track = true, .hovered = 2},
        {.row = 2, .redraw = {}, .track = false, .hovered = 2},
        {.row = 3, .redraw = {2, 3}, .track = true, .hovered = 3},
        {.row = -1, .redraw = {3}, .track = true, .hovered = -1},
        {.row = -1, .redraw = {}, .track = false, .hovered = -1},
        {.row = 0, .redraw = {0}, .track = true, .hovered = 0},
        {.row = -2, .redraw = {0}, .track = false, .hovered = -1},
        {.row = -2, .redraw = {}, .track = false, .hovered = -1},
    };
    // clang-format on
    int n = 0;
    for (const Step& s : steps) {
        std::vector<int> redraw;
        bool track = false;
        if (s.row == -2) {
            int left = hover.Leave();
            if (left >= 0)
                redraw.push_back(left);
        } else {
            ui::RowHover::Change change = hover.Move(s.row);
            redraw = change.redraw;
            track = change.trackLeave;
        }
        EXPECT_EQ(redraw, s.redraw) << "step " << n;
        EXPECT_EQ(track, s.track) << "step " << n;
        EXPECT_EQ(hover.Row(), s.hovered) << "step " << n;
        ++n;
    }
}

TEST(RowHover, AButtonChangeRedrawsItsRowOnce) {
    ui::RowHover hover;
    // clang-format off
    struct Step {
        const char* what;
        int row;
        int button;
        std::vector<int> redraw;
        int hoveredButton;
    } steps[] = {
        {"onto row 1, first button",   1, 1, {1},    1},
        {"within the first button",    1, 1, {},     1},
        {"to the second button",       1, 2, {1},    2},
        {"off the button, same row",   1, 0, {1},    0},
        {"row 2 on its first button",  2, 1, {1, 2}, 1},
        {"empty space",               -1, 2, {2},    0},
        {"still empty space",         -1, 0, {},     0},
    };
    // clang-format on
    for (const Step& s : steps) {
        EXPECT_EQ(hover.Move(s.row, s.button).redraw, s.redraw) << s.what;
        EXPECT_EQ(hover.Button(), s.hoveredButton) << s.what;
    }
    hover.Move(3, 2);
    EXPECT_EQ(hover.Leave(), 3);
    EXPECT_EQ(hover.Button(), 0) << "leaving clears the button too";
}

} // namespace
