#include "ui/skin/SkinFiles.h"

#include "ui/skin/SpriteCells.h"

#include <cmath>

namespace skin {

namespace {

struct Resource {
    int number;
    int width;
    int height;
};

// The placeholder pictures for the image scales, in scale order.
constexpr std::array<Resource, 4> kPlaceholders{
    {{139, 62, 52}, {140, 93, 78}, {141, 155, 130}, {142, 217, 182}}};

// The scroll bar skin's pieces: caps, track, thumb ends, thumb middle and grip, 6 pixels wide.
constexpr std::array<Resource, 7> kScrollPieces{
    {{129, 6, 4}, {130, 6, 4}, {131, 6, 3}, {132, 6, 3}, {133, 6, 6}, {134, 6, 3}, {135, 6, 3}}};

constexpr int kIconResource = 128;

} // namespace

std::string BackgroundFileName(std::string_view suffix) {
    return "main" + std::string(suffix) + ".png";
}

std::string SpriteSheetFileName(std::string_view suffix) {
    return "images" + std::string(suffix) + ".png";
}

std::string PlaceholderFileName(float imageScale) {
    const int number = 138 + static_cast<int>(std::ceil(imageScale));
    return "placeholder_" + std::to_string(number) + ".png";
}

std::string ResourceFileName(int resource) {
    for (const SkinFile& file : SkinFileList())
        if (file.resource != 0 && file.resource == resource)
            return file.name; // the first file of a resource is its main form
    return {};
}

std::vector<SkinFile> SkinFileList() {
    std::vector<SkinFile> files;
    for (int i = 0; i < static_cast<int>(kImageScales.size()); ++i) {
        const float s = kImageScales[i];
        files.push_back({BackgroundFileName(ScaleSuffix(i)), ScaledUnits(s, kBackgroundWidth),
                         ScaledUnits(s, kBackgroundHeight), PixelFormat::Rgb24,
                         SkinPart::Background, i, 0});
        files.push_back({SpriteSheetFileName(ScaleSuffix(i)), ScaledUnits(s, kSheetWidth),
                         ScaledUnits(s, kSheetHeight), PixelFormat::Argb32, SkinPart::SpriteSheet,
                         i, 0});
    }
    for (int i = 0; i < static_cast<int>(kPlaceholders.size()); ++i) {
        const Resource& r = kPlaceholders[i];
        files.push_back({PlaceholderFileName(kImageScales[i]), r.width, r.height,
                         PixelFormat::Rgb24, SkinPart::Placeholder, i, r.number});
    }
    for (const Resource& r : kScrollPieces) {
        files.push_back({"scroll_" + std::to_string(r.number) + ".png", r.width, r.height,
                         PixelFormat::Rgb24, SkinPart::ScrollPiece, -1, r.number});
    }
    files.push_back(
        {"icon.png", 256, 256, PixelFormat::Argb32, SkinPart::AppIcon, -1, kIconResource});
    files.push_back(
        {"icon_64.png", 64, 64, PixelFormat::Argb32, SkinPart::AppIcon, -1, kIconResource});
    return files;
}

} // namespace skin
