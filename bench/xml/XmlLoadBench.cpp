#include "xml/XmlDoc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Loads a generated 20 MB catalogue-shaped file with XmlDoc::LoadFile and with pugixml's
// load_file and prints the best time of each and their ratio.
namespace {

constexpr size_t kTargetBytes = 20u << 20;
constexpr int kRuns = 5;

std::string Catalogue() {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root>\r\n";
    for (int type = 1; text.size() < kTargetBytes; ++type) {
        text += "<type id=\"" + std::to_string(type) + "\">\r\n";
        for (int item = 0; item < 50; ++item) {
            const std::string n = std::to_string(type * 100 + item);
            text += "<item>\r\n<name>建筑图库 " + n + "</name>\r\n<url>http://127.0.0.1/p/" + n +
                    ".zip</url>\r\n<ver>" + std::to_string(item % 9 + 1) + "</ver>\r\n<size>" +
                    std::to_string(123456 + item) +
                    "</size>\r\n<describe>门窗、楼梯与卫浴设施图块 " + n +
                    " &amp; 说明</describe>\r\n</item>\r\n";
        }
        text += "</type>\r\n";
    }
    return text + "</root>\r\n";
}

template <typename Load> double BestSeconds(Load load) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        load();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("velmora-xml-bench-" + std::to_string(getpid()) + ".xml");
    const std::string bytes = Catalogue();
    std::ofstream(path, std::ios::binary) << bytes;

    size_t elements = 0;
    const double ours = BestSeconds([&] {
        xml::XmlDoc doc;
        if (!doc.LoadFile(path))
            std::fprintf(stderr, "XmlDoc did not load the file\n");
        elements = doc.NextFreeIndex() - 1;
    });
    size_t pugiElements = 0;
    const double pugi = BestSeconds([&] {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str()))
            std::fprintf(stderr, "pugixml did not load the file\n");
        pugiElements = std::distance(doc.child("root").begin(), doc.child("root").end());
    });
    std::filesystem::remove(path);

    std::printf("file: %.1f MB, %zu elements (%zu types)\n", bytes.size() / 1048576.0, elements,
                pugiElements);
    std::printf("XmlDoc::LoadFile   %8.1f ms\n", ours * 1000);
    std::printf("pugixml load_file  %8.1f ms\n", pugi * 1000);
    std::printf("ratio XmlDoc/pugixml %.2f\n", ours / pugi);
    return 0;
}
