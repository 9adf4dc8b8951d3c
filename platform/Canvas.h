#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/Font.h"
#include "platform/Geometry.h"

namespace platform {

class Image;

// Flags of Canvas::DrawText; without Center or Right the text is left-aligned, without VCenter
// it is at the top, without SingleLine it wraps at word boundaries.
enum class TextFlags : unsigned {
    None = 0,
    SingleLine = 1 << 0,
    VCenter = 1 << 1,
    Center = 1 << 2,
    Right = 1 << 3,
    EndEllipsis = 1 << 4,  // cut at the end with "…" when too wide
    WordEllipsis = 1 << 5, // the same for a single line
    NoClip = 1 << 6,       // may draw outside the rectangle
};
constexpr TextFlags operator|(TextFlags a, TextFlags b) {
    return TextFlags(unsigned(a) | unsigned(b));
}
constexpr bool HasFlag(TextFlags set, TextFlags flag) {
    return (unsigned(set) & unsigned(flag)) != 0;
}

// The painter of a window's client area (handed to OnPaint) or of an Image. It draws only; the
// text colour and font persist until changed. Rectangles exclude their right and bottom edges.
class Canvas {
public:
    // Draws onto image (which must not be null) until the canvas goes.
    explicit Canvas(Image& image);
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void FillRect(const Rect& r, Color color);
    // A frame of penWidth pixels lying inside r.
    void FrameRect(const Rect& r, Color color, int penWidth = 1);
    // A rectangle with rounded corners (corner is the corner ellipse's size) filled with fill and
    // outlined with a 1-pixel border, both inside r.
    void RoundRect(const Rect& r, Size corner, Color fill, Color border);
    void Line(Point from, Point to, Color color, int width = 1);
    void Polygon(std::span<const Point> points, Color fill, Color border);
    // Covers r with color at constant opacity alpha (0 nothing, 255 opaque).
    void BlendRect(const Rect& r, Color color, std::uint8_t alpha);

    void SetFont(const Font& font);
    const Font& CurrentFont() const;
    void SetTextColor(Color color);
    // Text in r with a transparent background, in the current font and text colour.
    void DrawText(std::u16string_view text, const Rect& r, TextFlags flags);
    // Width and cell height of text in the current font.
    Size MeasureText(std::u16string_view text) const;

    // Stretches the part src of image over dest; nothing when image is null.
    void DrawImage(const Image& image, const Rect& dest, const Rect& src);
    // The whole image at dest's position, stretched to dest.
    void DrawImage(const Image& image, const Rect& dest);
    // Like DrawImage, at constant opacity alpha on top of the image's own alpha.
    void AlphaBlend(const Image& image, const Rect& dest, const Rect& src, std::uint8_t alpha);

    // Limits drawing to r until ResetClip.
    void SetClip(const Rect& r);
    void ResetClip();

    struct Impl;

private:
    friend struct CanvasAccess;
    explicit Canvas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
