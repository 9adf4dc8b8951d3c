#pragma once

#include "platform/Geometry.h"

// The colours the windows paint with: the system's palette, shared by the main window, its
// lists and the skinned buttons.
namespace ui::colors {

inline constexpr platform::Color kDarkText = platform::Rgb(51, 51, 51);
inline constexpr platform::Color kTitleHint = platform::Rgb(102, 102, 102);
inline constexpr platform::Color kGreyText = platform::Rgb(153, 153, 153);
inline constexpr platform::Color kAccentBlue = platform::Rgb(41, 117, 230);
inline constexpr platform::Color kFrameGrey = platform::Rgb(136, 136, 136);
inline constexpr platform::Color kBarFill = platform::Rgb(242, 243, 245);
inline constexpr platform::Color kSearchEntryFill = platform::Rgb(219, 237, 252);
inline constexpr platform::Color kCategoryRowText = platform::Rgb(90, 91, 91);
inline constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
inline constexpr platform::Color kHoverFill = platform::Rgb(206, 232, 254);
inline constexpr platform::Color kProgressTrack = platform::Rgb(193, 193, 193);

} // namespace ui::colors
