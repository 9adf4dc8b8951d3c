#pragma once

#include <array>
#include <string>
#include <string_view>

namespace base {

// The screen scale: every layout number is multiplied by the scale factor, every sprite-sheet
// coordinate by the image scale; the suffix chooses the skin image files.
struct ScaleValues {
    float scaleFactor = 1.0f;
    float imageScale = 1.0f;
    std::string suffix;
};

// The four image scales of the skin's image sets; their files carry the suffixes "_1" .. "_4".
inline constexpr std::array kImageScales{1.0f, 1.5f, 2.5f, 3.5f};

// "_1" .. "_4" for image set 0 .. 3.
std::string ScaleSuffix(int scaleIndex);

// Chooses the scale from the "Rate" setting and the primary screen size in pixels. A rate other
// than "-1" is read as a decimal number (0 when it is not one) and falls back to 1 outside 1..5.
ScaleValues ChooseScale(std::string_view rate, int screenWidth, int screenHeight);

// The cell height of the normal shared font at scale factor s.
int BaseFontHeight(float s);

// The process-wide scale, 1.0 with an empty suffix until SetScale is called.
const ScaleValues& CurrentScale();
void SetScale(const ScaleValues& values);
inline float ScaleFactor() {
    return CurrentScale().scaleFactor;
}

// Layout or sprite-sheet units to pixels at a scale: trunc(scale x units), computed in single
// precision as the layout tables and the skin's images expect (755 units at 1.28 are 966 pixels,
// 100 units at 1.28 are 128 where double precision would give 127). Truncation is towards zero.
constexpr int ScaledUnits(float scale, float units) {
    return static_cast<int>(scale * units);
}

// Layout units to pixels at the process-wide scale: ScaledUnits(ScaleFactor(), units).
int Px(float units);
// Sprite-sheet units to pixels at the process-wide image scale.
int SpritePx(float units);

} // namespace base
