#include <gtest/gtest.h>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "platform/Font.h"
#include "ui/controls/SharedResources.h"

namespace {

struct FontRow {
    const platform::Font& (*font)();
    int extraHeight;
    int weight;
    bool underline;
};

const FontRow kFontRows[] = {
    {ui::FontNormal, 0, 400, false},     {ui::FontUnderline, 0, 400, true},
    {ui::FontBold, 0, 700, false},       {ui::FontMedium, 2, 400, false},
    {ui::FontMediumBold, 2, 700, false}, {ui::FontLarge, 4, 400, false},
    {ui::FontLargeBold, 4, 700, false},
};

TEST(SharedResourcesTest, ComputeScaleCreatesTheSevenFontsFromTheRate) {
    struct Case {
        const char16_t* rate;
        int width, height;
        int baseHeight;
    } cases[] = {{u"-1", 1920, 1080, 21},
                 {u"-1", 1800, 1200, 18},
                 {u"2", 800, 600, 26},
                 {u"word", 3840, 2160, 18}};
    for (const Case& c : cases) {
        base::AppSettings().SetString("Rate", c.rate);
        ui::ComputeScale(c.width, c.height);
        for (const FontRow& row : kFontRows) {
            const platform::Font& font = row.font();
            ASSERT_FALSE(font.IsNull());
            EXPECT_EQ(font.Spec().height, c.baseHeight + row.extraHeight);
            EXPECT_EQ(font.Spec().weight, row.weight);
            EXPECT_EQ(font.Spec().underline, row.underline);
        }
    }
    base::AppSettings().SetString("Rate", u"-1");
}

TEST(SharedResourcesTest, EstimateTextSizeCountsWideAndNarrowCharacters) {
    ui::ComputeScale(1024, 768);
    const platform::Size wide = platform::MeasureText(ui::FontNormal(), u"画");
    const platform::Size narrow = platform::MeasureText(ui::FontNormal(), u"D");
    ASSERT_GT(wide.cx, narrow.cx); // a Chinese font is installed and used
    EXPECT_EQ(ui::EstimateTextSize(u"ab门窗"),
              (platform::Size{2 * wide.cx + 2 * narrow.cx, wide.cy}));
    EXPECT_EQ(ui::EstimateTextSize(u""), (platform::Size{0, wide.cy}));
    const platform::Size bold = platform::MeasureText(ui::FontBold(), u"画");
    EXPECT_EQ(ui::EstimateTextSize(u"门", ui::FontBold()).cx, bold.cx);
}

TEST(SharedResourcesTest, PlaceholderFollowsTheImageScale) {
    // The skin lies beside the test programs, as it lies beside Velmora.
    base::AppSettings().SetString("Rate", u"-1");
    ui::ComputeScale(1024, 768);
    const platform::Image& picture = ui::PlaceholderBitmap();
    ASSERT_FALSE(picture.IsNull()) << base::ModuleFolder();
    EXPECT_EQ(picture.Width(), 62);
    EXPECT_EQ(picture.Height(), 52);
    EXPECT_EQ(&ui::PlaceholderBitmap(), &picture);
}

TEST(SharedResourcesTest, DataFolderLiesInTheDocumentsFolder) {
    EXPECT_EQ(base::DataFolder().filename(), "Halvorsund");
    EXPECT_EQ(base::DataFolder().parent_path(), base::DocumentsFolder());
}

} // namespace
