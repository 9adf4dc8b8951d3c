#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/Geometry.h"

namespace platform {

// A picture in memory (32-bit pixels, with or without alpha). Copies share pixels until one is
// changed. A null image has no pixels: drawing it does nothing.
class Image {
public:
    Image();
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;

    // Reads a PNG, BMP or JPEG file; false (and a null image) when it cannot be read.
    bool Load(const std::filesystem::path& file);
    // Makes a size.cx x size.cy image filled with fill, opaque; with alpha, fully transparent
    // instead. A size without area gives a null image.
    void Create(platform::Size size, Color fill = Rgb(0, 0, 0), bool alpha = false);
    bool IsNull() const;
    platform::Size Size() const;
    int Width() const { return Size().cx; }
    int Height() const { return Size().cy; }
    bool HasAlpha() const;

    // Encoded picture bytes (PNG, BMP, JPEG); a null image when they cannot be decoded.
    static Image FromEncoded(std::span<const std::uint8_t> bytes);
    // Tightly packed rows of 3 bytes (r, g, b) per pixel, top row first; a null image when the
    // buffer is shorter than width x height x 3 or the size has no area.
    static Image FromRgbBuffer(std::span<const std::uint8_t> rgb, int width, int height);

    // Writes a PNG file; false when it cannot be written or the image is null.
    bool SavePng(const std::filesystem::path& file) const;

    // The colour at (x, y); black outside the image.
    Color Pixel(int x, int y) const;
    // The alpha at (x, y), 255 for an opaque image; 0 outside the image.
    std::uint8_t Alpha(int x, int y) const;
    // Sets (x, y) to an opaque colour; ignored outside the image.
    void SetPixel(int x, int y, Color color);
    // A copy of the part r (clipped to the image); null when nothing is left.
    Image Copy(const Rect& r) const;

    struct Impl;

private:
    friend struct ImageAccess;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
