#include "base/Scale.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace base {
namespace {

ScaleValues g_scale{1.0f, 1.0f, ""};

// Reads the leading decimal number of text as the C library does; 0 when there is none.
float ReadDecimal(std::string_view text) {
    std::string copy(text);
    return static_cast<float>(std::strtod(copy.c_str(), nullptr));
}

} // namespace

ScaleValues ChooseScale(std::string_view rate, int screenWidth, int screenHeight) {
    ScaleValues values;
    if (rate != "-1") {
        float s = ReadDecimal(rate);
        values.scaleFactor = (s < 1.0f || s > 5.0f) ? 1.0f : s;
    } else if (screenWidth > 1800 || screenHeight > 1800) {
        // Kept in single precision before the truncation to two decimals, so that 1920 x 1080
        // gives 1.28 and not 1.27.
        float s = std::min(screenWidth / 1500.0f, screenHeight / 800.0f);
        float hundredths = std::trunc(s * 100.0f);
        values.scaleFactor = hundredths / 100.0f;
    }
    // The image set whose lower bound the factor reaches.
    constexpr std::array kLowerBounds{0.0f, 1.2f, 1.86f, 2.53f};
    int index = 0;
    while (index + 1 < int(kLowerBounds.size()) && values.scaleFactor >= kLowerBounds[index + 1])
        ++index;
    values.imageScale = kImageScales[index];
    values.suffix = ScaleSuffix(index);
    return values;
}

std::string ScaleSuffix(int scaleIndex) {
    return "_" + std::to_string(scaleIndex + 1);
}

int BaseFontHeight(float s) {
    double scale = s;
    if (scale <= 1.0)
        return 18;
    int scaled = static_cast<int>(std::trunc(18.0 * scale));
    if (scale < 2.0)
        return scaled - static_cast<int>(std::trunc(10.0 * scale)) % 10;
    return scaled - 10;
}

const ScaleValues& CurrentScale() {
    return g_scale;
}

void SetScale(const ScaleValues& values) {
    g_scale = values;
}

int Px(float units) {
    return ScaledUnits(g_scale.scaleFactor, units);
}

int SpritePx(float units) {
    return ScaledUnits(g_scale.imageScale, units);
}

} // namespace base
