#pragma once

#include <array>

#include "base/Geometry.h"

namespace ui {

// The main window is the skin background's size in layout units (skin::kBackgroundWidth x
// skin::kBackgroundHeight), the client area being the whole window.
// The sub-category buttons: 18 of them, nine to a row.
inline constexpr int kSubCategoryButtons = 18;
inline constexpr int kSubCategoryButtonsPerRow = 9;

// Every place of the main window in pixels at one scale factor: its controls, the areas its
// left-button handler tests and the areas it redraws.
struct MainLayout {
    float scaleFactor = 1.0f;
    int clientWidth = 0;
    int clientHeight = 0;

    // Title buttons that follow the right edge of the client area.
    base::Rect closeButton;      // 1000
    base::Rect messageButton;    // 2153 "留言"
    base::Rect statisticsButton; // 2154 "统计"

    base::Rect thumbnailList;    // 2213, before the first category switch moves it
    base::Rect searchResultList; // 1007
    base::Rect categoryList;     // 1008
    base::Rect manageGalleries;  // 2002

    // 2080 + i, in the two rows at y 41 and 75; and in the rows at 79 and 113 while the favorites
    // tool buttons are shown above them.
    std::array<base::Rect, kSubCategoryButtons> subCategoryButtons;
    std::array<base::Rect, kSubCategoryButtons> subCategoryButtonsBelowTools;

    // Favorites tool buttons 2100 to 2103.
    base::Rect addBlock;
    base::Rect newFolder;
    base::Rect deleteBlock;
    base::Rect shareFavorites;

    base::Rect addBlockInEmptyFolder; // 2150
    base::Rect downloadGallery;       // 2151
    base::Rect clickToUpdate;         // 2152
    base::Rect replaceCloud;          // 2155 "替换"
    base::Rect keepCloud;             // 2156 "不替换"
    base::Rect retry;                 // 2157

    base::Rect clearSearch;  // 2200
    base::Rect searchButton; // 2201
    base::Rect backButton;   // 2202
    base::Rect searchBox;    // edit 3000
    base::Rect progress;     // progress control 3000

    // The title and status bars, each trunc(29 units) high inside the 1-pixel frame.
    base::Rect topBar;
    base::Rect bottomBar;

    // Where a left-button press drags the window: everything above y 30 units.
    base::Rect dragArea;
    // The "全库搜索" entry that opens the search tab, outside the search tab.
    base::Rect searchEntry;
    // The area of the "下载图库" offer, live while its button is shown.
    base::Rect downloadGalleryArea;

    // Redrawn when the search box gains or loses the focus in the search tab.
    base::Rect searchBarRedraw;
    // Redrawn when the thumbnail selection changes: the block name and the hint of the status line.
    base::Rect statusNameRedraw;
    base::Rect statusHintRedraw;
    // Redrawn when a package job's result or an offered update changes.
    base::Rect statusArea;
    // Redrawn when the favorites status changes: its picture, text and buttons.
    base::Rect favoritesStatusArea;
};

// The layout at scaleFactor (trunc(scaleFactor x units) in single precision, as base::Px). The
// client area is trunc(755 x s) by trunc(454 x s); the right-edge buttons are placed from it.
MainLayout ComputeMainLayout(float scaleFactor);

// Where the category switch puts the thumbnail list: at 133,72 and 617 x 343 units for a gallery
// with fewer than 10 sub-categories, at 133,106 and 617 x 309 otherwise; 38 units lower and that
// much shorter while the favorites tool buttons are shown.
base::Rect ThumbnailListPlace(float scaleFactor, int subCategoryCount, bool favoritesToolsShown);

// What a left-button press on the window's own surface does.
enum class MainHit {
    None,            // the default handling only
    DragWindow,      // move the window as if its caption had been pressed
    OpenSearchTab,   // the "全库搜索" entry
    DownloadGallery, // command 2151
};

// The press at (x, y) client pixels. The search entry and the download area count only outside
// the search tab, the download area only while its button is shown.
MainHit HitTestMain(const MainLayout& layout, int x, int y, bool searchTab,
                    bool downloadGalleryShown);

} // namespace ui
