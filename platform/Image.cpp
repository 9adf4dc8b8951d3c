#include "platform/Image.h"

#include "platform/ImageAccess.h"

#include "base/RegularFile.h"

#include <climits>

namespace platform {

namespace {

QString ToQString(const std::filesystem::path& file) {
    return QString::fromUtf8(file.string().c_str());
}

} // namespace

Image::Image() : m_impl(std::make_unique<Impl>()) {}
Image::~Image() = default;
Image::Image(const Image& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}
Image& Image::operator=(const Image& other) {
    m_impl->image = other.m_impl->image;
    return *this;
}
Image::Image(Image&& other) noexcept : m_impl(std::make_unique<Impl>()) {
    m_impl->image.swap(other.m_impl->image);
}
Image& Image::operator=(Image&& other) noexcept {
    m_impl->image.swap(other.m_impl->image);
    other.m_impl->image = QImage();
    return *this;
}

bool Image::Load(const std::filesystem::path& file) {
    // Pictures come from folders the service fills: only a regular file is read, so a named pipe
    // named like a picture cannot hold the window.
    std::string bytes;
    QImage loaded;
    if (base::ReadRegularFile(file, bytes) == 0 && bytes.size() <= INT_MAX)
        loaded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    m_impl->image = loaded.isNull() ? QImage() : std::move(loaded);
    return !m_impl->image.isNull();
}

void Image::Create(platform::Size size, Color fill, bool alpha) {
    if (size.cx <= 0 || size.cy <= 0) {
        m_impl->image = QImage();
        return;
    }
    QImage image(size.cx, size.cy,
                 alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(alpha ? QColor(0, 0, 0, 0) : QColor(fill.r, fill.g, fill.b));
    m_impl->image = std::move(image);
}

bool Image::IsNull() const {
    return m_impl->image.isNull();
}

platform::Size Image::Size() const {
    return {m_impl->image.width(), m_impl->image.height()};
}

bool Image::HasAlpha() const {
    return m_impl->image.hasAlphaChannel();
}

Image Image::FromEncoded(std::span<const std::uint8_t> bytes) {
    Image result;
    QImage decoded;
    if (!bytes.empty() && decoded.loadFromData(bytes.data(), int(bytes.size())))
        result.m_impl->image = std::move(decoded);
    return result;
}

Image Image::FromRgbBuffer(std::span<const std::uint8_t> rgb, int width, int height) {
    Image result;
    if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * height * 3)
        return result;
    QImage image(width, height, QImage::Format_RGB32);
    const std::uint8_t* source = rgb.data();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, source += 3)
            row[x] = qRgb(source[0], source[1], source[2]);
    }
    result.m_impl->image = std::move(image);
    return result;
}

bool Image::SavePng(const std::filesystem::path& file) const {
    return !IsNull() && m_impl->image.save(ToQString(file), "PNG");
}

Color Image::Pixel(int x, int y) const {
    const QImage& image = m_impl->image;
    if (!image.valid(x, y))
        return {};
    QColor color = image.pixelColor(x, y);
    return Rgb(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

std::uint8_t Image::Alpha(int x, int y) const {
    const QImage& image = m_impl->image;
    return image.valid(x, y) ? std::uint8_t(qAlpha(image.pixel(x, y))) : 0;
}

void Image::SetPixel(int x, int y, Color color) {
    QImage& image = m_impl->image;
    if (image.valid(x, y))
        image.setPixelColor(x, y, QColor(color.r, color.g, color.b));
}

Image Image::Copy(const Rect& r) const {
    Image result;
    QRect area = QRect(r.left, r.top, r.Width(), r.Height()).intersected(m_impl->image.rect());
    if (!area.isEmpty())
        result.m_impl->image = m_impl->image.copy(area);
    return result;
}

} // namespace platform
