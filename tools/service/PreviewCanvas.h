#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace service {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// An 8-bit picture with a 256-colour palette, and the few strokes a preview drawing needs.
// Strokes are clipped: points outside the picture are skipped.
class PreviewCanvas {
public:
    // Palette: 0 black, 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white, 8 dark grey,
    // 9 light grey, then a grey ramp. A canvas of 0 × 0 is empty and ignores strokes.
    PreviewCanvas(int width, int height, uint8_t background);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::array<Rgb, 256>& Palette() const { return m_palette; }
    // Colour index at (x, y), row 0 at the top; 0 outside the picture.
    uint8_t At(int x, int y) const;
    // Rows from top to bottom, Width() bytes each.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

    void Plot(int x, int y, uint8_t colour);
    void Line(int x0, int y0, int x1, int y1, uint8_t colour);
    void Rectangle(int left, int top, int right, int bottom, uint8_t colour);
    void FillRectangle(int left, int top, int right, int bottom, uint8_t colour);
    void Circle(int cx, int cy, int radius, uint8_t colour);
    // A quarter circle around (cx, cy); quadrant 0 is up-right, then counter-clockwise.
    void QuarterArc(int cx, int cy, int radius, int quadrant, uint8_t colour);

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
    std::array<Rgb, 256> m_palette;
};

} // namespace service
