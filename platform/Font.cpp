#include "platform/Font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>

#include "platform/Application.h"
#include "platform/FontAccess.h"

namespace platform {

namespace {

// Qt sizes a font by its em height; the system asks for the cell height (ascent plus descent).
// The face's ratio between the two is measured once and the pixel size chosen from it.
int PixelSizeForCellHeight(QFont font, int cellHeight) {
    const int probe = 100;
    font.setPixelSize(probe);
    int probeCell = QFontMetrics(font).height();
    if (probeCell <= 0)
        return cellHeight;
    int size = int(std::lround(double(cellHeight) * probe / probeCell));
    font.setPixelSize(std::max(size, 1));
    // Rounding in the metrics can leave the cell one pixel off; step towards the asked height.
    int cell = QFontMetrics(font).height();
    if (cell > cellHeight && size > 1)
        --size;
    else if (cell < cellHeight)
        ++size;
    return std::max(size, 1);
}

} // namespace

Font Font::Create(const FontSpec& spec) {
    InstallFontSubstitutions();
    auto impl = std::make_shared<Impl>();
    impl->spec = spec;
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setWeight(QFont::Weight(std::clamp(spec.weight, 1, 1000)));
    font.setUnderline(spec.underline);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPixelSize(PixelSizeForCellHeight(font, std::max(spec.height, 1)));
    impl->font = font;
    Font result;
    result.m_impl = std::move(impl);
    return result;
}

FontSpec Font::Spec() const {
    return m_impl ? m_impl->spec : FontSpec{};
}

std::u16string Font::ResolvedFamily() const {
    return QFontInfo(FontAccess::ToQFont(*this)).family().toStdU16String();
}

QFont FontAccess::ToQFont(const Font& font) {
    return font.m_impl ? font.m_impl->font : QFont();
}

Size MeasureText(const Font& font, std::u16string_view text) {
    QFontMetrics metrics(FontAccess::ToQFont(font));
    QString qtext = QString::fromUtf16(text.data(), qsizetype(text.size()));
    return {metrics.horizontalAdvance(qtext), metrics.height()};
}

} // namespace platform
