#include <gtest/gtest.h>

#include "base/Scale.h"

namespace {

struct ScaleCase {
    const char* rate;
    int width, height;
    float scaleFactor;
    float imageScale;
    const char* suffix;
    int fontHeight;
};

const ScaleCase kScaleCases[] = {
    // rate  screen         factor image suffix H
    {"-1", 1920, 1080, 1.28f, 1.5f, "_2", 21},  {"-1", 1800, 1200, 1.0f, 1.0f, "_1", 18},
    {"-1", 3840, 2160, 2.56f, 3.5f, "_4", 36},  {"-1", 1366, 768, 1.0f, 1.0f, "_1", 18},
    {"-1", 1200, 1900, 0.8f, 1.0f, "_1", 18}, // portrait: min(0.8, 2.375) is kept as it is
    {"-1", 2560, 1440, 1.7f, 1.5f, "_2", 23}, // min(1.7066, 1.8) rounded down to 1.70
    {"2", 1024, 768, 2.0f, 2.5f, "_3", 26},     {"1.5", 1024, 768, 1.5f, 1.5f, "_2", 22},
    {"1.2", 1024, 768, 1.2f, 1.5f, "_2", 19},   {"1.86", 1024, 768, 1.86f, 2.5f, "_3", 25},
    {"2.53", 1024, 768, 2.53f, 3.5f, "_4", 35}, {"5", 1024, 768, 5.0f, 3.5f, "_4", 80},
    {"0.8", 3840, 2160, 1.0f, 1.0f, "_1", 18},  {"7", 1024, 768, 1.0f, 1.0f, "_1", 18},
    {"big", 3840, 2160, 1.0f, 1.0f, "_1", 18},  {"", 3840, 2160, 1.0f, 1.0f, "_1", 18},
    {"2x", 1024, 768, 2.0f, 2.5f, "_3", 26}, // leading number, as the C library reads it
};

TEST(ScaleTest, ChoosesFactorImageScaleSuffixAndFontHeight) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(std::string(c.rate) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        base::ScaleValues values = base::ChooseScale(c.rate, c.width, c.height);
        EXPECT_FLOAT_EQ(values.scaleFactor, c.scaleFactor);
        EXPECT_FLOAT_EQ(values.imageScale, c.imageScale);
        EXPECT_EQ(values.suffix, c.suffix);
        EXPECT_EQ(base::BaseFontHeight(values.scaleFactor), c.fontHeight);
    }
}

TEST(ScaleTest, LayoutUnitsTruncateEachCoordinate) {
    base::SetScale(base::ChooseScale("-1", 1920, 1080));
    EXPECT_EQ(base::Px(755), 966);
    EXPECT_EQ(base::Px(454), 581);
    EXPECT_EQ(base::Px(100), 128); // not 127: the product stays in single precision
    EXPECT_EQ(base::Px(24), 30);
    EXPECT_EQ(base::SpritePx(70), 105);
    base::SetScale(base::ChooseScale("1.5", 0, 0));
    EXPECT_EQ(base::Px(29), 43);
    base::SetScale({});
}

// The one rule every layout table, sprite cell and thumbnail cell is scaled by.
TEST(ScaleTest, ScaledUnitsTruncateTheSinglePrecisionProduct) {
    struct Case {
        float scale;
        float units;
        int pixels;
    } cases[] = {
        {.scale = 1.28f, .units = 755, .pixels = 966},
        {.scale = 1.28f, .units = 100, .pixels = 128}, // 127 if the product went to double
        {.scale = 1.5f, .units = 29, .pixels = 43},
        {.scale = 2.5f, .units = 3, .pixels = 7},
        {.scale = 3.5f, .units = 1, .pixels = 3},
        {.scale = 1.0f, .units = 0, .pixels = 0},
        {.scale = 0.0f, .units = 755, .pixels = 0},
        {.scale = 1.5f, .units = -3, .pixels = -4}, // towards zero, not down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " x " + std::to_string(c.units));
        EXPECT_EQ(base::ScaledUnits(c.scale, c.units), c.pixels);
    }
    static_assert(base::ScaledUnits(1.5f, 70) == 105, "usable for the skin's constant sizes");
}

} // namespace
