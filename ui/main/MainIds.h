#pragma once

#include <cstdint>

// Every command, control and timer id of the main window, and the view-event codes it posts to
// itself. Each id is unique on the window, so a notice names one control.
namespace ui::ids {

// Controls and their commands.
inline constexpr unsigned kClose = 1000;
inline constexpr unsigned kResultList = 1007;
inline constexpr unsigned kCategoryList = 1008;
inline constexpr unsigned kManageGalleries = 2002;
inline constexpr unsigned kFirstSubCategory = 2080; // 18 buttons, 2080 to 2097
inline constexpr unsigned kLastSubCategory = 2099;
inline constexpr unsigned kAddBlock = 2100;
inline constexpr unsigned kNewFolder = 2101;
inline constexpr unsigned kDeleteBlock = 2102;
inline constexpr unsigned kShareFavorites = 2103;
inline constexpr unsigned kLastFavoritesTool = 2110;
inline constexpr unsigned kAddInEmptyFolder = 2150;
inline constexpr unsigned kDownloadGallery = 2151;
inline constexpr unsigned kUpdateGallery = 2152;
inline constexpr unsigned kMessage = 2153;
inline constexpr unsigned kStatistics = 2154;
inline constexpr unsigned kReplaceCloud = 2155;
inline constexpr unsigned kKeepCloud = 2156;
inline constexpr unsigned kRetryFavorites = 2157;
inline constexpr unsigned kClearSearch = 2200;
inline constexpr unsigned kSearchButton = 2201;
inline constexpr unsigned kSearchBack = 2202;
inline constexpr unsigned kSearchLocal = 2203;
inline constexpr unsigned kSearchRun = 2204;
inline constexpr unsigned kSearchAgain = 2205;
inline constexpr unsigned kThumbnailList = 2213;
inline constexpr unsigned kSearchBox = 3000;
// The progress bar sends nothing; it has an id of its own so that no notice is taken for the
// search box's.
inline constexpr unsigned kPackageProgress = 3001;

// Timers.
inline constexpr unsigned kTimerPackageEnd = 1001;
inline constexpr unsigned kTimerStartCategory = 1002;
inline constexpr unsigned kTimerSearchText = 1003;
inline constexpr unsigned kTimerCatalogueLoaded = 1004;
inline constexpr unsigned kTimerHourlyRefresh = 1005;
inline constexpr unsigned kTimerSearchDownloads = 1006;
inline constexpr unsigned kTimerRightEdge = 1007;
inline constexpr unsigned kTimerFavoritesDownloads = 1008;
inline constexpr unsigned kTimerAddStartCategory = 1009;
inline constexpr unsigned kTimerFavoritesSync = 1010;
inline constexpr unsigned kTimerViewReady = 1011;
inline constexpr unsigned kTimerCategorySwitch = 2000;
inline constexpr unsigned kTimerRedrawAll = 2001;

// View events (message 2524) that the main window posts to itself, beside those of the controls.
enum MainEvent : std::uint32_t {
    kEventViewReady = 0,
    kEventEnableDelete = 5,
    kEventResync = 6,
    kEventUpdateIndicator = 7,
    kEventNavigate = 8,
    kEventBadges = 19,
};

} // namespace ui::ids
