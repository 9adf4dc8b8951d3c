#include "bench/support/BenchTiming.h"
#include "bench/xml/BenchShapes.h"

#include "xml/XmlDoc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Loads generated documents of several shapes, at 2 MB and 20 MB, with XmlDoc::LoadFile and with
// pugixml's load_file, and prints the best time of each and their ratio.
//   xml_load_bench [shape-name-part] [runs]
// VELMORA_BENCH_KEEP=1 keeps the generated files in the temporary folder.
namespace {

constexpr size_t kSizes[] = {2u << 20, 20u << 20};
constexpr int kDefaultRuns = 7;

using bench::Timing;

// Elements of a pugixml document, counted without recursion.
size_t CountElements(const pugi::xml_document& doc) {
    struct Counter : pugi::xml_tree_walker {
        size_t count = 0;
        bool for_each(pugi::xml_node& node) override {
            count += node.type() == pugi::node_element;
            return true;
        }
    } counter;
    const_cast<pugi::xml_document&>(doc).traverse(counter);
    return counter.count;
}

struct Row {
    size_t elements = 0;
    size_t pugiElements = 0;
    bool wellFormed = false;
    Timing ours;
    Timing pugi;
};

// The two loaders take turns, so that a change in the machine's load hits both alike.
Row Measure(const std::filesystem::path& path, int runs) {
    Row row;
    for (int run = 0; run < runs; ++run) {
        bench::Measure(row.ours, [&] {
            xml::XmlDoc doc;
            row.wellFormed = doc.LoadFile(path);
            row.elements = doc.NextFreeIndex() - 1;
        });
        bench::Measure(row.pugi, [&] {
            pugi::xml_document doc;
            if (!doc.load_file(path.c_str()))
                std::fprintf(stderr, "pugixml did not load %s\n", path.c_str());
        });
    }
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    row.pugiElements = CountElements(doc);
    return row;
}

} // namespace

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRuns;
    const bool keep = std::getenv("VELMORA_BENCH_KEEP") != nullptr;
    std::printf(
        "best of %d runs, taking turns; ratio = XmlDoc / pugixml (at most 1.00 is the goal)\n",
        runs);
    std::printf("%-15s %6s %9s %9s | %9s %9s %6s | %9s %9s %6s\n", "shape", "MB", "elements",
                "pugixml", "ours cpu", "pugi cpu", "ratio", "ours wall", "pugi wall", "ratio");
    double worst = 0;
    for (const bench::Shape& shape : bench::Shapes()) {
        if (std::strstr(shape.name, filter) == nullptr)
            continue;
        for (const size_t size : kSizes) {
            const std::filesystem::path path =
                std::filesystem::temp_directory_path() /
                ("velmora-xml-bench-" + std::to_string(getpid()) + "-" + shape.name + "-" +
                 std::to_string(size >> 20) + ".xml");
            const std::string bytes = shape.make(size);
            std::ofstream(path, std::ios::binary) << bytes;
            const Row row = Measure(path, runs);
            if (keep)
                std::fprintf(stderr, "kept %s\n", path.c_str());
            else
                std::filesystem::remove(path);
            const double cpuRatio = row.ours.cpu / row.pugi.cpu;
            worst = std::max(worst, cpuRatio);
            std::printf("%-15s %6.1f %9zu %9zu | %9.2f %9.2f %6.2f | %9.2f %9.2f %6.2f%s\n",
                        shape.name, bytes.size() / 1048576.0, row.elements, row.pugiElements,
                        row.ours.cpu * 1000, row.pugi.cpu * 1000, cpuRatio, row.ours.wall * 1000,
                        row.pugi.wall * 1000, row.ours.wall / row.pugi.wall,
                        row.wellFormed ? "" : "  (XmlDoc: not well-formed)");
            std::fflush(stdout);
        }
    }
    std::printf("worst cpu ratio %.2f\n", worst);
    return 0;
}
