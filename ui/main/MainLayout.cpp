#include "ui/main/MainLayout.h"

#include "ui/skin/SkinFiles.h"

namespace ui {
namespace {

// Layout units to pixels at scale s, truncated in single precision like base::Px, so that the
// layout agrees with the window's own size (755 units at 1.28 are 966 pixels, not 966.4).
int Units(float s, float units) {
    return skin::ScaledUnits(s, units);
}

// A rectangle given by its four edges in units: each edge is scaled on its own.
base::Rect Edges(float s, float left, float top, float right, float bottom) {
    return {Units(s, left), Units(s, top), Units(s, right), Units(s, bottom)};
}

// A rectangle given by its corner and size in units, placed as the window layer places a control:
// the corner and the size are each scaled, so the size does not depend on where it stands.
base::Rect Sized(float s, float left, float top, float width, float height) {
    const int x = Units(s, left);
    const int y = Units(s, top);
    return {x, y, x + Units(s, width), y + Units(s, height)};
}

// A pixel position units to the left of the client's right edge: cw - units x s, computed in
// floating point and truncated once, so the buttons keep to the edge at every scale.
int FromRight(float s, int clientWidth, float units) {
    return static_cast<int>(static_cast<float>(clientWidth) - units * s);
}

void PlaceTitleButtons(MainLayout& l) {
    const float s = l.scaleFactor;
    const int cw = l.clientWidth;
    const int closeLeft = FromRight(s, cw, 24);
    l.closeButton = {closeLeft, Units(s, 7), closeLeft + Units(s, 16), Units(s, 7) + Units(s, 16)};
    l.messageButton = {FromRight(s, cw, 94), Units(s, 7), FromRight(s, cw, 39), Units(s, 23)};
    l.statisticsButton = {FromRight(s, cw, 149), Units(s, 7), FromRight(s, cw, 94), Units(s, 23)};
}

void PlaceSubCategoryButtons(MainLayout& l) {
    const float s = l.scaleFactor;
    for (int i = 0; i < kSubCategoryButtons; ++i) {
        const float x = 136.0f + 68.0f * static_cast<float>(i % kSubCategoryButtonsPerRow);
        const bool second = i >= kSubCategoryButtonsPerRow;
        l.subCategoryButtons[i] = Sized(s, x, second ? 75.0f : 41.0f, 65, 24);
        l.subCategoryButtonsBelowTools[i] = Sized(s, x, second ? 113.0f : 79.0f, 65, 24);
    }
}

void PlaceContentControls(MainLayout& l) {
    const float s = l.scaleFactor;
    l.thumbnailList = Edges(s, 133, 72, 745, 415);
    l.searchResultList = Sized(s, 7, 72, 740, 343);
    l.categoryList = Sized(s, 1, 76, 132, 295);
    l.manageGalleries = Edges(s, 12, 386, 99, 414);
    l.addBlock = Edges(s, 136, 41, 216, 65);
    l.newFolder = Edges(s, 221, 41, 317, 65);
    l.deleteBlock = Edges(s, 320, 41, 400, 65);
    l.shareFavorites = Edges(s, 405, 41, 485, 65);
    l.addBlockInEmptyFolder = Edges(s, 352, 270, 422, 294);
    l.downloadGallery = Edges(s, 352, 270, 422, 294);
    l.clickToUpdate = Edges(s, 696, 430, 750, 446);
    l.replaceCloud = Edges(s, 324, 265, 394, 289);
    l.keepCloud = Edges(s, 414, 265, 484, 289);
    l.retry = Edges(s, 364, 265, 434, 289);
    l.clearSearch = Edges(s, 617, 44, 633, 60);
    l.searchButton = Edges(s, 638, 40, 686, 64);
    l.backButton = Edges(s, 697, 40, 745, 64);
    l.searchBox = Edges(s, 38, 43, 583, 60);
    l.progress = Edges(s, 644, 435, 746, 442);
}

void PlaceBarsAndAreas(MainLayout& l) {
    const float s = l.scaleFactor;
    const int bar = Units(s, 29);
    // Both bars lie inside the 1-pixel frame.
    l.topBar = {1, 1, l.clientWidth - 1, 1 + bar};
    l.bottomBar = {1, l.clientHeight - bar - 1, l.clientWidth - 1, l.clientHeight - 1};
    l.dragArea = {0, 0, l.clientWidth, Units(s, 30)};
    l.searchEntry = Edges(s, 13, 42, 106, 65);
    l.downloadGalleryArea = Edges(s, 333, 169, 403, 259);
    l.searchBarRedraw = Edges(s, 11, 39, 689, 65);
    l.statusNameRedraw = Edges(s, 9, 424, 540, 450);
    l.statusHintRedraw = Edges(s, 568, 427, 760, 447);
    l.statusArea = Edges(s, 500, 428, 760, 448);
    l.favoritesStatusArea = Edges(s, 190, 110, 580, 300);
}

} // namespace

MainLayout ComputeMainLayout(float scaleFactor) {
    MainLayout layout;
    layout.scaleFactor = scaleFactor;
    layout.clientWidth = Units(scaleFactor, float(skin::kBackgroundWidth));
    layout.clientHeight = Units(scaleFactor, float(skin::kBackgroundHeight));
    PlaceTitleButtons(layout);
    PlaceSubCategoryButtons(layout);
    PlaceContentControls(layout);
    PlaceBarsAndAreas(layout);
    return layout;
}

base::Rect ThumbnailListPlace(float scaleFactor, int subCategoryCount, bool favoritesToolsShown) {
    // Ten or more sub-categories fill the second row of buttons, so the list starts below it.
    float top = subCategoryCount < 10 ? 72.0f : 106.0f;
    float height = subCategoryCount < 10 ? 343.0f : 309.0f;
    if (favoritesToolsShown) {
        top += 38.0f;
        height -= 38.0f;
    }
    return Sized(scaleFactor, 133, top, 617, height);
}

MainHit HitTestMain(const MainLayout& layout, int x, int y, bool searchTab,
                    bool downloadGalleryShown) {
    if (layout.dragArea.Contains({x, y}))
        return MainHit::DragWindow;
    if (searchTab)
        return MainHit::None;
    if (layout.searchEntry.Contains({x, y}))
        return MainHit::OpenSearchTab;
    if (downloadGalleryShown && layout.downloadGalleryArea.Contains({x, y}))
        return MainHit::DownloadGallery;
    return MainHit::None;
}

} // namespace ui
