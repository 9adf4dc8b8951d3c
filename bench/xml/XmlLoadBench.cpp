#include "xml/XmlDoc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

struct Timing {
    double wall = 1e9; // best wall-clock time of the runs
    double cpu = 1e9;  // best process CPU time, steadier on a shared machine
};

template <typename Load> Timing Best(Load load) {
    Timing best;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        load();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best.wall = std::min(best.wall, took.count());
        best.cpu = std::min(best.cpu, CpuSeconds() - cpuStart);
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
    const Timing ours = Best([&] {
        xml::XmlDoc doc;
        if (!doc.LoadFile(path))
            std::fprintf(stderr, "XmlDoc did not load the file\n");
        elements = doc.NextFreeIndex() - 1;
    });
    size_t pugiElements = 0;
    const Timing pugi = Best([&] {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str()))
            std::fprintf(stderr, "pugixml did not load the file\n");
        pugiElements = std::distance(doc.child("root").begin(), doc.child("root").end());
    });
    if (!std::getenv("VELMORA_BENCH_KEEP"))
        std::filesystem::remove(path);
    else
        std::printf("kept %s\n", path.c_str());

    std::printf("file: %.1f MB, %zu elements (%zu types)\n", bytes.size() / 1048576.0, elements,
                pugiElements);
    std::printf("                   wall ms   cpu ms (best of %d)\n", kRuns);
    std::printf("XmlDoc::LoadFile   %8.1f %8.1f\n", ours.wall * 1000, ours.cpu * 1000);
    std::printf("pugixml load_file  %8.1f %8.1f\n", pugi.wall * 1000, pugi.cpu * 1000);
    std::printf("ratio XmlDoc/pugixml  wall %.2f  cpu %.2f\n", ours.wall / pugi.wall,
                ours.cpu / pugi.cpu);
    return 0;
}
