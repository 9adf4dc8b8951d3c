#include "tools/service/TechnicalSketch.h"

#include "tools/service/SampleRandom.h"

#include <algorithm>

namespace service {

namespace {

struct Pens {
    uint8_t outline, detail, axis, title;
};

struct Box {
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

void DrawDoor(PreviewCanvas& c, const Box& b, const Pens& p) {
    int wall = std::max(2, b.Height() / 10);
    int leaf = std::min(b.Width() / 2, b.Height() - wall);
    c.FillRectangle(b.left, b.bottom - wall, b.left + b.Width() / 4, b.bottom, p.outline);
    c.FillRectangle(b.left + b.Width() / 4 + leaf, b.bottom - wall, b.right, b.bottom, p.outline);
    int hinge = b.left + b.Width() / 4;
    c.Line(hinge, b.bottom - wall, hinge, b.bottom - wall - leaf, p.outline);
    c.QuarterArc(hinge, b.bottom - wall, leaf, 0, p.detail);
}

void DrawTable(PreviewCanvas& c, const Box& b, const Pens& p, SampleRandom& random) {
    int chair = std::max(3, b.Height() / 6);
    Box top{b.left + chair + 2, b.top + chair + 2, b.right - chair - 2, b.bottom - chair - 2};
    c.Rectangle(top.left, top.top, top.right, top.bottom, p.outline);
    int seats = random.Between(1, 3);
    for (int i = 1; i <= seats; ++i) {
        int x = top.left + top.Width() * i / (seats + 1);
        c.Rectangle(x - chair / 2, b.top, x + chair / 2, b.top + chair, p.detail);
        c.Rectangle(x - chair / 2, b.bottom - chair, x + chair / 2, b.bottom, p.detail);
    }
    c.Circle((top.left + top.right) / 2, (top.top + top.bottom) / 2, top.Height() / 4, p.detail);
}

void DrawWindow(PreviewCanvas& c, const Box& b, const Pens& p, SampleRandom& random) {
    c.Rectangle(b.left, b.top, b.right, b.bottom, p.outline);
    c.Rectangle(b.left + 3, b.top + 3, b.right - 3, b.bottom - 3, p.outline);
    int panes = random.Between(2, 4);
    for (int i = 1; i < panes; ++i) {
        int x = b.left + b.Width() * i / panes;
        c.Line(x, b.top + 3, x, b.bottom - 3, p.detail);
    }
    c.Line(b.left + 3, (b.top + b.bottom) / 2, b.right - 3, (b.top + b.bottom) / 2, p.detail);
}

void DrawFlange(PreviewCanvas& c, const Box& b, const Pens& p, SampleRandom& random) {
    int cx = (b.left + b.right) / 2;
    int cy = (b.top + b.bottom) / 2;
    int radius = std::min(b.Width(), b.Height()) / 2;
    c.Circle(cx, cy, radius, p.outline);
    c.Circle(cx, cy, radius / 3, p.outline);
    const int offsets[8][2] = {{10, 0},  {7, 7},   {0, 10},  {-7, 7},
                               {-10, 0}, {-7, -7}, {0, -10}, {7, -7}};
    int step = random.Between(1, 2);
    for (int i = 0; i < 8; i += step) {
        int hx = cx + offsets[i][0] * radius * 2 / 30;
        int hy = cy + offsets[i][1] * radius * 2 / 30;
        c.Circle(hx, hy, std::max(1, radius / 10), p.detail);
    }
    c.Line(cx - radius - 4, cy, cx + radius + 4, cy, p.axis);
    c.Line(cx, cy - radius - 4, cx, cy + radius + 4, p.axis);
}

void DrawDimension(PreviewCanvas& c, int left, int right, int y, const Pens& p) {
    c.Line(left, y, right, y, p.axis);
    c.Line(left, y - 3, left, y + 3, p.axis);
    c.Line(right, y - 3, right, y + 3, p.axis);
    c.Line(left, y, left + 3, y - 2, p.axis);
    c.Line(right, y, right - 3, y - 2, p.axis);
}

void DrawTitleBlock(PreviewCanvas& c, const Box& b, const Pens& p, SampleRandom& random) {
    c.Rectangle(b.left, b.top, b.right, b.bottom, p.title);
    int rows = 3;
    for (int row = 0; row < rows; ++row) {
        int y = b.top + b.Height() * row / rows;
        if (row > 0)
            c.Line(b.left, y, b.right, y, p.title);
        int textY = y + b.Height() / (2 * rows);
        int length = b.Width() * random.Between(3, 7) / 10;
        c.Line(b.left + 2, textY, b.left + 2 + length, textY, p.detail);
    }
    c.Line(b.left + b.Width() / 3, b.top + b.Height() / rows, b.left + b.Width() / 3, b.bottom,
           p.title);
}

} // namespace

void DrawTechnicalSketch(PreviewCanvas& canvas, uint32_t seed, bool darkBackground) {
    if (canvas.Width() < 24 || canvas.Height() < 24)
        return;
    SampleRandom random(seed);
    Pens pens = darkBackground ? Pens{7, static_cast<uint8_t>(random.Between(2, 4)), 1, 3}
                               : Pens{0, static_cast<uint8_t>(random.Between(5, 6)), 1, 8};
    int w = canvas.Width();
    int h = canvas.Height();
    canvas.Rectangle(1, 1, w - 2, h - 2, pens.title);
    Box part{w / 10, h / 8, w * 6 / 10, h * 7 / 10};
    switch (seed % 4) {
    case 0:
        DrawDoor(canvas, part, pens);
        break;
    case 1:
        DrawTable(canvas, part, pens, random);
        break;
    case 2:
        DrawWindow(canvas, part, pens, random);
        break;
    default:
        DrawFlange(canvas, part, pens, random);
        break;
    }
    DrawDimension(canvas, part.left, part.right, part.bottom + h / 10, pens);
    DrawTitleBlock(canvas, {w * 66 / 100, h * 70 / 100, w - 5, h - 5}, pens, random);
}

} // namespace service
