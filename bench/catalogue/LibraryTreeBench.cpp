// Loads the library tree of a full data folder (101 shown galleries, 18 sub-categories each, 50
// drawings in each sub-category: 90,900 files) and, on the same tree, lists the drawings with
// `find <folder> -name '*.dwg' | sort`. Prints the best time of each and their ratio.
//
//   library_tree_bench [runs]   (default 5)

#include "bench/support/BenchTiming.h"
#include "catalogue/LibraryTree.h"
#include "catalogue/ShownGalleries.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kGalleries = 101;
constexpr int kSubCategories = 18;
constexpr int kFiles = 50;

// Names mix digits, Latin and Han, as real libraries do, so the collation does its full work.
std::string GalleryName(int i) {
    return "图库" + std::to_string(i) + "Gallery";
}
std::string SubName(int i) {
    return std::to_string(i) + "类别Category";
}
std::string FileName(int i) {
    return "Block" + std::to_string(i) + "块.dwg";
}

void MakeTree(const std::filesystem::path& data) {
    std::string show = "<root>\r\n";
    for (int g = 0; g < kGalleries; ++g) {
        show += "<item>" + GalleryName(g) + "</item>\r\n";
        for (int s = 0; s < kSubCategories; ++s) {
            const auto folder = data / GalleryName(g) / SubName(s);
            std::filesystem::create_directories(folder);
            for (int f = 0; f < kFiles; ++f)
                std::ofstream(folder / FileName(f));
        }
    }
    std::ofstream(data / "Show.xml", std::ios::binary) << show << "</root>\r\n";
}

size_t CountFiles(const catalogue::LibraryNode& root) {
    size_t count = 0;
    for (const auto& gallery : root.folders)
        for (const auto& sub : gallery->folders)
            count += sub->files.size();
    return count;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-tree-XXXXXX");
    const std::filesystem::path temp = ::mkdtemp(pattern.data());
    const auto data = temp / "Halvorsund";
    MakeTree(data);

    bench::Timing tree;
    size_t files = 0;
    std::unique_ptr<catalogue::LibraryNode> root;
    for (int run = 0; run < runs; ++run)
        bench::Measure(tree, [&] {
            catalogue::LoadLibraryTree(data, root);
            files = CountFiles(*root);
        });

    const std::string command = "find '" + data.native() + "' -name '*.dwg' | sort > /dev/null";
    bench::Timing find;
    for (int run = 0; run < runs; ++run)
        bench::Measure(find, [&] {
            if (std::system(command.c_str()) != 0)
                std::fprintf(stderr, "find failed\n");
        });

    std::printf("files in tree      %zu (expected %d)\n", files,
                kGalleries * kSubCategories * kFiles);
    std::printf("LoadLibraryTree    %.3f s wall, %.3f s CPU (best of %d)\n", tree.wall, tree.cpu,
                runs);
    std::printf("find | sort        %.3f s wall (best of %d)\n", find.wall, runs);
    std::printf("ratio (wall)       %.2fx\n", tree.wall / find.wall);
    std::error_code error;
    std::filesystem::remove_all(temp, error);
    return files == size_t(kGalleries * kSubCategories * kFiles) ? 0 : 1;
}
