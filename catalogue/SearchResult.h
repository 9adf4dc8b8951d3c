#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace catalogue {

// Where a result's block is, and what its row offers.
enum class ResultStatus : int32_t {
    Installed = 0,   // in an installed gallery folder, not collected: "收藏" and "使用"
    Collected = 1,   // in the favorites: "使用"
    Downloading = 2, // download queued or running
    Failed = 3,      // the last user-started download failed (shown for 3 seconds)
    Cached = 4,      // downloaded into the search cache, not collected: "收藏" and "使用"
    Missing = 5,     // not on the disk: "使用"
};

// What the search tab shows.
enum class SearchState : int32_t {
    Idle = 0,    // idle, or results are shown
    Running = 1, // "图块加载中，请稍候"
    Failed = 2,  // "网络中断，请检查后重试"
    NoMatch = 3, // "未找到匹配的图块"
};

// One row of the result list. The row's preview picture is the window's: it keeps one per row
// and reads it when the model says so.
struct SearchResult {
    std::u16string name;             // file name with its extension ("Door.DWG")
    std::u16string gallery;          // "我的收藏" for favorites hits
    std::u16string category;         // the favorites folder for favorites hits
    std::u16string downloadUrl;      // empty for local hits
    std::filesystem::path localPath; // where the block is or will be
    bool thumbnailLoaded = false;
    bool prefetch = false; // may be downloaded in the background
    int32_t size = 0;      // bytes, from the reply; base of the download percentage
    ResultStatus status = ResultStatus::Missing;
    int32_t progress = 0; // percent, for user-started downloads
};

} // namespace catalogue
