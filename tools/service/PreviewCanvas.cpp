#include "tools/service/PreviewCanvas.h"

#include <algorithm>
#include <cstdlib>

namespace service {

namespace {

std::array<Rgb, 256> DrawingPalette() {
    std::array<Rgb, 256> palette{};
    const Rgb base[] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                        {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {255, 255, 255},
                        {128, 128, 128}, {192, 192, 192}};
    std::copy(std::begin(base), std::end(base), palette.begin());
    for (int i = 10; i < 256; ++i) {
        auto level = static_cast<uint8_t>((i - 10) * 255 / 245);
        palette[i] = {level, level, level};
    }
    return palette;
}

} // namespace

PreviewCanvas::PreviewCanvas(int width, int height, uint8_t background)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<size_t>(m_width) * m_height, background), m_palette(DrawingPalette()) {
    if (m_width == 0 || m_height == 0) {
        m_width = m_height = 0;
        m_pixels.clear();
    }
}

uint8_t PreviewCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void PreviewCanvas::Plot(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<size_t>(y) * m_width + x] = colour;
}

void PreviewCanvas::Line(int x0, int y0, int x1, int y1, uint8_t colour) {
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int stepX = x0 < x1 ? 1 : -1;
    int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void PreviewCanvas::Rectangle(int left, int top, int right, int bottom, uint8_t colour) {
    Line(left, top, right, top, colour);
    Line(right, top, right, bottom, colour);
    Line(right, bottom, left, bottom, colour);
    Line(left, bottom, left, top, colour);
}

void PreviewCanvas::FillRectangle(int left, int top, int right, int bottom, uint8_t colour) {
    for (int y = std::min(top, bottom); y <= std::max(top, bottom); ++y)
        Line(left, y, right, y, colour);
}

void PreviewCanvas::Circle(int cx, int cy, int radius, uint8_t colour) {
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        QuarterArc(cx, cy, radius, quadrant, colour);
}

void PreviewCanvas::QuarterArc(int cx, int cy, int radius, int quadrant, uint8_t colour) {
    // Midpoint circle: walk one octant and mirror it into the two octants of the quadrant.
    int signX = (quadrant == 0 || quadrant == 3) ? 1 : -1;
    int signY = (quadrant == 0 || quadrant == 1) ? -1 : 1;
    int x = radius;
    int y = 0;
    int error = 1 - radius;
    while (x >= y) {
        Plot(cx + signX * x, cy + signY * y, colour);
        Plot(cx + signX * y, cy + signY * x, colour);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

} // namespace service
