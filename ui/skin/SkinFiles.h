#pragma once

// The files of the skin folder ("QuorvantelSkin" beside the executable) with their pixel sizes.
// Plain C++: the windows load these names, the generator writes them and its check reads them.

#include <array>

#include "base/Scale.h"
#include <string>
#include <string_view>
#include <vector>

namespace skin {

inline constexpr const char* kSkinFolderName = "QuorvantelSkin";

using base::kImageScales;
using base::ScaledUnits;
using base::ScaleSuffix;

// The main window's background in layout units.
inline constexpr int kBackgroundWidth = 755;
inline constexpr int kBackgroundHeight = 454;

enum class PixelFormat {
    Rgb24,  // opaque 24-bit picture (bitmap resources)
    Argb32, // picture with a transparent background
};

enum class SkinPart {
    Background,
    SpriteSheet,
    Placeholder,
    ScrollPiece,
    AppIcon,
};

struct SkinFile {
    std::string name; // file name inside the skin folder
    int width;
    int height;
    PixelFormat format;
    SkinPart part;
    int scaleIndex; // 0..3 for the scaled images, -1 for the others
    int resource;   // resource number of a bitmap resource or the icon, 0 for the others
};

// The main window's background and the sprite sheet for a scale suffix ("main_2.png",
// "images_2.png").
std::string BackgroundFileName(std::string_view suffix);
std::string SpriteSheetFileName(std::string_view suffix);

// The placeholder picture drawn where a block has no thumbnail yet: "placeholder_139.png" ..
// "placeholder_142.png" for image scale 1.0 .. 3.5 (resource 138 + the scale rounded up).
std::string PlaceholderFileName(float imageScale);

// The file that stands for a bitmap or icon resource number: 128 the application icon
// ("icon.png", 256 x 256; "icon_64.png" is its small form), 129 .. 135 the scroll bar pieces
// ("scroll_129.png" ..), 139 .. 142 the placeholder pictures. Empty for any other number.
std::string ResourceFileName(int resource);

// Every file the generator writes, in a fixed order.
std::vector<SkinFile> SkinFileList();

} // namespace skin
