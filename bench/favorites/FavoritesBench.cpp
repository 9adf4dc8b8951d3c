// Loads a favorites account of 500 folders and 10,000 blocks from the reference service on
// loopback and opens its largest folder (1,000 blocks), as the favorites row does: the requests
// and reply reading run on a worker (timed apart), the mirror and tree updates run on the window's
// thread. Prints the best of several runs of each step; the window's longest stretch is the
// longest of the steps on its thread (target: under 50 ms).
//
//   favorites_bench [runs]   (default 5)

#include "base/MemorySettings.h"
#include "base/TextConvert.h"
#include "bench/support/BenchTiming.h"
#include "catalogue/LibraryNode.h"
#include "favorites/FavoritesMirror.h"
#include "favorites/FavoritesService.h"
#include "favorites/FolderFetch.h"
#include "favorites/FolderIndex.h"
#include "favorites/MirrorNames.h"
#include "net/WebClient.h"
#include "tools/service/ReferenceService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kToken[] = "bench-token";
constexpr int kUser = 2048;
constexpr int kFolders = 500;
constexpr int kLargest = 1000;
constexpr int kBlocks = 10000;

// 500 folders: the first holds 1,000 blocks, the others share the remaining 9,000.
void Seed(service::FavoritesStore& store) {
    store.AddUser(std::to_string(kUser), kToken);
    const std::string bytes(256, 'd');
    int left = kBlocks;
    for (int f = 0; f < kFolders; ++f) {
        std::string id;
        store.AddFolder(kToken, "收藏夹" + std::to_string(f) + "Folder", &id);
        const int blocks = f == 0 ? kLargest : (kBlocks - kLargest) / (kFolders - 1);
        for (int b = 0; b < blocks && left > 0; ++b, --left) {
            std::string block;
            store.Collect(kToken, id, {"图块" + std::to_string(b) + "Block.dwg", bytes},
                          service::ReplaceBlock::No, &block);
        }
    }
}

void Print(const char* what, const bench::Timing& t) {
    std::printf("%-52s %9.1f ms wall %9.1f ms cpu\n", what, t.wall * 1e3, t.cpu * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("favorites-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    service::ReferenceService service(work / "service");
    if (service.Start() <= 0) {
        std::fprintf(stderr, "the reference service did not start\n");
        return 1;
    }
    Seed(service.Favorites());
    base::MemorySettings settings;
    net::WebClient client(settings);
    favorites::FavoritesService calls(client, base::Utf8ToUtf16(service.BaseUrl()),
                                      base::Utf8ToUtf16(kToken));
    const std::filesystem::path root = favorites::FavoritesRoot(work / "data", kUser);

    bench::Timing fetchFolders, applyFirst, applyAgain, fetchBlocks, applyBlocks;
    size_t folders = 0, blocks = 0;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove_all(work / "data");
        favorites::FolderIndex index;
        std::optional<std::vector<favorites::FolderEntry>> list;
        bench::Measure(fetchFolders, [&] { list = favorites::FetchFolderList(calls); });
        if (!list) {
            std::fprintf(stderr, "the folder list did not load\n");
            return 1;
        }
        std::unique_ptr<catalogue::LibraryNode> node;
        auto apply = [&] {
            const auto change = favorites::ApplyFolderList(root, *list, index);
            node = favorites::MakeFavoritesNode(root, change.folders);
        };
        bench::Measure(applyFirst, apply);
        bench::Measure(applyAgain, apply);
        folders = node->folders.size();
        const std::filesystem::path largest = node->folders.front()->path;
        std::optional<std::vector<favorites::BlockEntry>> listed;
        bench::Measure(fetchBlocks,
                       [&] { listed = favorites::FetchBlockList(calls, index, largest); });
        if (!listed) {
            std::fprintf(stderr, "the block list did not load\n");
            return 1;
        }
        bench::Measure(applyBlocks, [&] {
            const favorites::IndexedFolder* folder = index.FindByPath(largest);
            const auto change = favorites::ApplyBlockList(folder->key, *listed, index);
            favorites::SetBlockNodes(*node->folders.front(), change.blocks);
        });
        blocks = node->folders.front()->files.size();
    }
    std::printf("favorites: %zu folders, %d blocks; largest folder %zu blocks; best of %d\n",
                folders, kBlocks, blocks, runs);
    std::printf("on a worker:\n");
    Print("  folder list fetched and read", fetchFolders);
    Print("  largest folder's block list fetched and read", fetchBlocks);
    std::printf("on the window's thread:\n");
    Print("  first load applied (mirror cleared, 500 folders made)", applyFirst);
    Print("  later load applied", applyAgain);
    Print("  largest folder's blocks applied to the mirror and tree", applyBlocks);
    const double longest = std::max({applyFirst.wall, applyAgain.wall, applyBlocks.wall});
    std::printf("longest stretch on the window's thread: %.1f ms (target under 50 ms)\n",
                longest * 1e3);
    std::filesystem::remove_all(work);
    return 0;
}
