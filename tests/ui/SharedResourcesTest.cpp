#include <gtest/gtest.h>

#include "app/Folders.h"
#include "app/Scale.h"
#include "app/SharedResources.h"
#include "platform/Font.h"
#include "platform/Settings.h"

namespace {

struct FontRow {
    const platform::Font& (*font)();
    int extraHeight;
    int weight;
    bool underline;
};

const FontRow kFontRows[] = {
    {app::FontNormal, 0, 400, false},     {app::FontUnderline, 0, 400, true},
    {app::FontBold, 0, 700, false},       {app::FontMedium, 2, 400, false},
    {app::FontMediumBold, 2, 700, false}, {app::FontLarge, 4, 400, false},
    {app::FontLargeBold, 4, 700, false},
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
        platform::Settings().SetString("Rate", c.rate);
        app::ComputeScale(c.width, c.height);
        for (const FontRow& row : kFontRows) {
            const platform::Font& font = row.font();
            ASSERT_FALSE(font.IsNull());
            EXPECT_EQ(font.Spec().height, c.baseHeight + row.extraHeight);
            EXPECT_EQ(font.Spec().weight, row.weight);
            EXPECT_EQ(font.Spec().underline, row.underline);
        }
    }
    platform::Settings().SetString("Rate", u"-1");
}

TEST(SharedResourcesTest, EstimateTextSizeCountsWideAndNarrowCharacters) {
    app::ComputeScale(1024, 768);
    const platform::Size wide = platform::MeasureText(app::FontNormal(), u"画");
    const platform::Size narrow = platform::MeasureText(app::FontNormal(), u"D");
    ASSERT_GT(wide.cx, narrow.cx); // a Chinese font is installed and used
    EXPECT_EQ(app::EstimateTextSize(u"ab门窗"),
              (platform::Size{2 * wide.cx + 2 * narrow.cx, wide.cy}));
    EXPECT_EQ(app::EstimateTextSize(u""), (platform::Size{0, wide.cy}));
    const platform::Size bold = platform::MeasureText(app::FontBold(), u"画");
    EXPECT_EQ(app::EstimateTextSize(u"门", app::FontBold()).cx, bold.cx);
}

TEST(SharedResourcesTest, PlaceholderFollowsTheImageScale) {
    // The skin lies beside the test programs, as it lies beside Velmora.
    platform::Settings().SetString("Rate", u"-1");
    app::ComputeScale(1024, 768);
    const platform::Image& picture = app::PlaceholderBitmap();
    ASSERT_FALSE(picture.IsNull()) << app::ModuleFolder();
    EXPECT_EQ(picture.Width(), 62);
    EXPECT_EQ(picture.Height(), 52);
    EXPECT_EQ(&app::PlaceholderBitmap(), &picture);
}

TEST(SharedResourcesTest, DataFolderLiesInTheDocumentsFolder) {
    EXPECT_EQ(app::DataFolder().filename(), "Halvorsund");
    EXPECT_EQ(app::DataFolder().parent_path(), app::DocumentsFolder());
}

} // namespace
