#include "ui/controls/SharedResources.h"

#include "ui/skin/SkinFiles.h"

#include <cmath>
#include <string>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/SettingsKeys.h"
#include "base/TextConvert.h"
#include "xml/TextWidth.h"

namespace ui {
namespace {

enum FontIndex { kNormal, kUnderline, kBold, kMedium, kMediumBold, kLarge, kLargeBold, kFontCount };

platform::Font g_fonts[kFontCount];

void CreateSharedFonts(int h) {
    struct Row {
        FontIndex index;
        int height;
        int weight;
        bool underline;
    };
    const Row rows[] = {
        {kNormal, h, 400, false},         {kUnderline, h, 400, true},
        {kBold, h, 700, false},           {kMedium, h + 2, 400, false},
        {kMediumBold, h + 2, 700, false}, {kLarge, h + 4, 400, false},
        {kLargeBold, h + 4, 700, false},
    };
    for (const Row& row : rows)
        g_fonts[row.index] = platform::Font::Create({row.height, row.weight, row.underline});
}

} // namespace

void ComputeScale(int screenWidth, int screenHeight) {
    std::u16string rate = base::AppSettings().GetString(
        base::settings::kRate, base::Utf8ToUtf16(base::settings::kRateDefault));
    base::ScaleValues values =
        base::ChooseScale(base::Utf16ToUtf8(rate), screenWidth, screenHeight);
    base::SetScale(values);
    CreateSharedFonts(base::BaseFontHeight(values.scaleFactor));
}

const platform::Font& FontNormal() {
    return g_fonts[kNormal];
}
const platform::Font& FontUnderline() {
    return g_fonts[kUnderline];
}
const platform::Font& FontBold() {
    return g_fonts[kBold];
}
const platform::Font& FontMedium() {
    return g_fonts[kMedium];
}
const platform::Font& FontMediumBold() {
    return g_fonts[kMediumBold];
}
const platform::Font& FontLarge() {
    return g_fonts[kLarge];
}
const platform::Font& FontLargeBold() {
    return g_fonts[kLargeBold];
}

platform::Size EstimateTextSize(std::u16string_view text, const platform::Font& font) {
    const platform::Font& used = font.IsNull() ? FontNormal() : font;
    platform::Size wide = platform::MeasureText(used, u"画");
    platform::Size narrow = platform::MeasureText(used, u"D");
    return {xml::EstimateTextWidth(text, wide.cx, narrow.cx), wide.cy};
}

const platform::Image& PlaceholderBitmap() {
    static const platform::Image picture = [] {
        platform::Image image;
        image.Load(base::ModuleFolder() / skin::kSkinFolderName /
                   skin::PlaceholderFileName(base::CurrentScale().imageScale));
        return image;
    }();
    return picture;
}

} // namespace ui
