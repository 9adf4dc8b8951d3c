#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace platform {

// A font description: height is the cell height in pixels (ascent plus descent), weight 400 is
// normal and 700 bold.
struct FontSpec {
    int height = 18;
    int weight = 400;
    bool underline = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A cheap, copyable handle to a font of the face "微软雅黑" (mapped to the installed Chinese
// font), antialiased. A default-constructed Font is null and draws with the canvas's default.
class Font {
public:
    Font() = default;
    // Needs the Application (the font system lives in it).
    static Font Create(const FontSpec& spec);
    bool IsNull() const { return !m_impl; }
    // The FontSpec it was created from; the default one when null.
    FontSpec Spec() const;
    // The name of the font file's family that renders it (for diagnostics and tests).
    std::u16string ResolvedFamily() const;

    struct Impl;

private:
    friend struct FontAccess;
    std::shared_ptr<const Impl> m_impl;
};

// The width (sum of advances) and cell height of text in font; usable without a window.
// An empty text has width 0 and the font's height.
Size MeasureText(const Font& font, std::u16string_view text);

} // namespace platform
