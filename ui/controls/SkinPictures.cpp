#include "ui/controls/SkinPictures.h"

#include <array>
#include <filesystem>

#include "base/DataFolders.h"
#include "base/Scale.h"
#include "platform/Canvas.h"
#include "ui/skin/SkinFiles.h"

namespace ui {

namespace {

std::filesystem::path SkinFolder() {
    return base::ModuleFolder() / skin::kSkinFolderName;
}

} // namespace

const platform::Image& SpriteSheet() {
    static const platform::Image sheet = [] {
        platform::Image image;
        image.Load(SkinFolder() / skin::SpriteSheetFileName(base::CurrentScale().suffix));
        return image;
    }();
    return sheet;
}

platform::Rect SpriteSource(skin::SpriteId id) {
    const skin::SpriteCell* cell = skin::FindCell(id);
    if (!cell)
        return {};
    auto px = [](int units) { return base::SpritePx(float(units)); };
    return {px(cell->x), px(cell->y), px(cell->x + cell->size), px(cell->y + cell->size)};
}

void DrawSprite(platform::Canvas& canvas, const platform::Image& sheet, skin::SpriteId id,
                const platform::Rect& dest) {
    canvas.DrawImage(sheet, dest, SpriteSource(id));
}

const platform::Image& ScrollPiece(int resource) {
    constexpr int kFirst = 129;
    constexpr int kLast = 135;
    static const std::array<platform::Image, kLast - kFirst + 1> pieces = [] {
        std::array<platform::Image, kLast - kFirst + 1> loaded;
        for (int number = kFirst; number <= kLast; ++number)
            loaded[std::size_t(number - kFirst)].Load(SkinFolder() /
                                                      skin::ResourceFileName(number));
        return loaded;
    }();
    static const platform::Image kNone;
    if (resource < kFirst || resource > kLast)
        return kNone;
    return pieces[std::size_t(resource - kFirst)];
}

} // namespace ui
