#pragma once

#include <string_view>

#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

// The drawing resources every window shares. They are made once, on the GUI thread, by the main
// window's initialisation, and live until the process ends.
namespace ui {

// Reads "Rate", chooses the scale for a primary screen of width x height pixels, stores it
// process-wide and creates the seven shared fonts.
void ComputeScale(int screenWidth, int screenHeight);

// The shared fonts; null fonts until ComputeScale ran.
const platform::Font& FontNormal();
const platform::Font& FontUnderline();
const platform::Font& FontBold();
const platform::Font& FontMedium();
const platform::Font& FontMediumBold();
const platform::Font& FontLarge();
const platform::Font& FontLargeBold();

// A quick size of text in font (FontNormal when null): double-byte characters as wide as "画",
// the others as wide as "D"; the height is that of "画".
platform::Size EstimateTextSize(std::u16string_view text, const platform::Font& font = {});

// The picture drawn where a block has no thumbnail yet, chosen by the image scale and loaded on
// first use; a null image when the skin file is missing.
const platform::Image& PlaceholderBitmap();

} // namespace ui
