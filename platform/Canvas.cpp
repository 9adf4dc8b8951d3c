#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPolygon>

#include "platform/CanvasAccess.h"
#include "platform/FontAccess.h"
#include "platform/Image.h"
#include "platform/ImageAccess.h"

namespace platform {

namespace {

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
QColor ToQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}
QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

int AlignmentOf(TextFlags flags) {
    int alignment = HasFlag(flags, TextFlags::Center)  ? Qt::AlignHCenter
                    : HasFlag(flags, TextFlags::Right) ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    alignment |= HasFlag(flags, TextFlags::VCenter) ? Qt::AlignVCenter : Qt::AlignTop;
    alignment |= HasFlag(flags, TextFlags::SingleLine) ? Qt::TextSingleLine : Qt::TextWordWrap;
    if (HasFlag(flags, TextFlags::NoClip))
        alignment |= Qt::TextDontClip;
    return alignment;
}

} // namespace

Canvas CanvasAccess::Make(QPainter& painter) {
    auto impl = std::make_unique<Canvas::Impl>();
    impl->painter = &painter;
    return Canvas(std::move(impl));
}

Canvas::Canvas(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    m_impl->painter->setRenderHint(QPainter::TextAntialiasing);
    m_impl->painter->setRenderHint(QPainter::SmoothPixmapTransform);
}

Canvas::Canvas(Image& image) : m_impl(std::make_unique<Impl>()) {
    m_impl->owned = std::make_unique<QPainter>(&ImageAccess::Get(image));
    m_impl->painter = m_impl->owned.get();
    m_impl->painter->setRenderHint(QPainter::TextAntialiasing);
    m_impl->painter->setRenderHint(QPainter::SmoothPixmapTransform);
}

Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;

void Canvas::FillRect(const Rect& r, Color color) {
    m_impl->painter->fillRect(ToQRect(r), ToQColor(color));
}

void Canvas::FrameRect(const Rect& r, Color color, int penWidth) {
    int w = std::min({penWidth, (r.Width() + 1) / 2, (r.Height() + 1) / 2});
    if (w <= 0)
        return;
    FillRect({r.left, r.top, r.right, r.top + w}, color);
    FillRect({r.left, r.bottom - w, r.right, r.bottom}, color);
    FillRect({r.left, r.top + w, r.left + w, r.bottom - w}, color);
    FillRect({r.right - w, r.top + w, r.right, r.bottom - w}, color);
}

void Canvas::RoundRect(const Rect& r, Size corner, Color fill, Color border) {
    QPainter& painter = *m_impl->painter;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(border), 1));
    painter.setBrush(ToQColor(fill));
    // The pen is centred on the outline: keep it half a pixel inside r.
    QRectF area(r.left + 0.5, r.top + 0.5, r.Width() - 1.0, r.Height() - 1.0);
    painter.drawRoundedRect(area, corner.cx / 2.0, corner.cy / 2.0);
    painter.restore();
}

void Canvas::Line(Point from, Point to, Color color, int width) {
    QPainter& painter = *m_impl->painter;
    painter.save();
    painter.setPen(QPen(ToQColor(color), std::max(width, 1), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    painter.restore();
}

void Canvas::Polygon(std::span<const Point> points, Color fill, Color border) {
    QPolygon polygon;
    for (Point p : points)
        polygon << QPoint(p.x, p.y);
    QPainter& painter = *m_impl->painter;
    painter.save();
    painter.setPen(ToQColor(border));
    painter.setBrush(ToQColor(fill));
    painter.drawPolygon(polygon);
    painter.restore();
}

void Canvas::BlendRect(const Rect& r, Color color, std::uint8_t alpha) {
    QColor blended = ToQColor(color);
    blended.setAlpha(alpha);
    m_impl->painter->fillRect(ToQRect(r), blended);
}

void Canvas::SetFont(const Font& font) {
    m_impl->font = font;
}

const Font& Canvas::CurrentFont() const {
    return m_impl->font;
}

void Canvas::SetTextColor(Color color) {
    m_impl->textColor = ToQColor(color);
}

void Canvas::DrawText(std::u16string_view text, const Rect& r, TextFlags flags) {
    QPainter& painter = *m_impl->painter;
    QFont font = FontAccess::ToQFont(m_impl->font);
    QString qtext = ToQString(text);
    if (HasFlag(flags, TextFlags::EndEllipsis) || HasFlag(flags, TextFlags::WordEllipsis))
        qtext = QFontMetrics(font).elidedText(qtext, Qt::ElideRight, r.Width());
    painter.save();
    painter.setFont(font);
    painter.setPen(m_impl->textColor);
    painter.drawText(ToQRect(r), AlignmentOf(flags), qtext);
    painter.restore();
}

Size Canvas::MeasureText(std::u16string_view text) const {
    return platform::MeasureText(m_impl->font, text);
}

void Canvas::DrawImage(const Image& image, const Rect& dest, const Rect& src) {
    if (image.IsNull())
        return;
    m_impl->painter->drawImage(ToQRect(dest), ImageAccess::Get(image), ToQRect(src));
}

void Canvas::DrawImage(const Image& image, const Rect& dest) {
    DrawImage(image, dest, {0, 0, image.Width(), image.Height()});
}

void Canvas::AlphaBlend(const Image& image, const Rect& dest, const Rect& src, std::uint8_t alpha) {
    QPainter& painter = *m_impl->painter;
    painter.save();
    painter.setOpacity(alpha / 255.0);
    DrawImage(image, dest, src);
    painter.restore();
}

void Canvas::SetClip(const Rect& r) {
    m_impl->painter->setClipRect(ToQRect(r));
}

void Canvas::ResetClip() {
    m_impl->painter->setClipping(false);
}

} // namespace platform
