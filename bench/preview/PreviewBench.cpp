#include "bench/support/BenchDrawings.h"
#include "bench/support/BenchTiming.h"
#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"

#include <unistd.h>

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Builds 1,000 thumbnail cells from the previews of the real drawings beside the project (read
// from the files, decoded, placed, shrunk and inverted), and decodes and smooth-scales the same
// preview pictures with Qt (QImage::loadFromData, QImage::scaled) for comparison. Prints the best
// of seven runs of each and the ratios. Without drawings with previews in the folder it reads the
// reference service's sample drawings instead. Usage: preview_bench [folder of drawings]
namespace {

constexpr int kCells = 1000;
constexpr int kRuns = 7;

using Bytes = std::vector<uint8_t>;

uint32_t U32(const Bytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// The first picture entry of a drawing as a file Qt can load: a PNG as it is, a bitmap behind
// a bitmap file header. Empty when the drawing has none. The drawings are trusted here.
QByteArray PreviewImageFile(const Bytes& dwg) {
    const size_t at = U32(dwg, 0x0D);
    const int count = dwg[at + 20];
    for (int i = 0; i < count; ++i) {
        const size_t entry = at + 21 + i * 9;
        const uint8_t code = dwg[entry];
        const uint32_t start = U32(dwg, entry + 1);
        const uint32_t size = U32(dwg, entry + 5);
        const auto* data = reinterpret_cast<const char*>(dwg.data() + start);
        if (code == 6)
            return QByteArray(data, size);
        if (code == 2) {
            const uint32_t bits = dwg[start + 14], used = U32(dwg, start + 32);
            const uint32_t colours = used != 0 ? used : bits <= 8 ? 1u << bits : 0;
            const uint32_t offset = 14 + U32(dwg, start) + colours * 4;
            // "BM", the file size, two reserved words, the offset of the rows.
            QByteArray file(14, '\0');
            file[0] = 'B';
            file[1] = 'M';
            const uint32_t fileSize = 14 + size;
            std::memcpy(file.data() + 2, &fileSize, 4);
            std::memcpy(file.data() + 10, &offset, 4);
            return file + QByteArray(data, size);
        }
    }
    return {};
}

using bench::Measure;
using bench::Timing;

void Print(const char* what, const Timing& timing, const Timing& qt) {
    std::printf("%-44s wall %7.1f ms, cpu %7.1f ms, ratio to Qt: wall %.2fx, cpu %.2fx\n", what,
                timing.wall * 1e3, timing.cpu * 1e3, timing.wall / qt.wall, timing.cpu / qt.cpu);
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::path(VELMORA_FIXTURES_DIR) / "dwg" / "real";
    const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                       ("velmora-preview-bench-" + std::to_string(getpid()));
    const std::vector<std::filesystem::path> drawings = bench::DrawingsWithPreviews(folder, work);
    if (drawings.empty()) {
        std::fprintf(stderr, "no drawings with previews in %s, and none could be written\n",
                     folder.c_str());
        return 1;
    }
    std::vector<Bytes> contents;
    std::vector<QByteArray> images;
    for (const std::filesystem::path& drawing : drawings) {
        std::ifstream in(drawing, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        images.push_back(PreviewImageFile(contents.back()));
    }
    std::printf("Drawings: %zu from %s\n", drawings.size(), drawings.front().parent_path().c_str());

    size_t checksum = 0;
    int failedQt = 0;
    auto cell = [&](const std::optional<preview::Picture>& thumbnail) {
        checksum += thumbnail ? thumbnail->pixels[500] : 1;
    };
    // The runs take turns, so a busy moment of the machine falls on every kind alike.
    Timing thumbnails, previews, fromMemory, qt;
    for (int run = 0; run < kRuns; ++run) {
        Measure(
            thumbnails,
            [&] {
                for (int i = 0; i < kCells; ++i)
                    cell(preview::ReadDwgThumbnail(drawings[i % drawings.size()], 0, 0, 1.0f));
            });
        Measure(
            previews,
            [&] {
                for (int i = 0; i < kCells; ++i) {
                    const auto picture = preview::ReadDwgPreview(drawings[i % drawings.size()]);
                    cell(preview::ComposeThumbnail(picture ? &*picture : nullptr, 0, 0, 1.0f));
                }
            });
        Measure(
            fromMemory,
            [&] {
                for (int i = 0; i < kCells; ++i) {
                    const Bytes& bytes = contents[i % contents.size()];
                    cell(preview::ReadDwgThumbnail(std::span<const uint8_t>(bytes), 0, 0, 1.0f));
                }
            });
        Measure(qt, [&] {
            for (int i = 0; i < kCells; ++i) {
                QImage image;
                if (!image.loadFromData(images[i % images.size()])) {
                    ++failedQt;
                    continue;
                }
                const QImage scaled =
                    image.scaled(106, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                checksum += scaled.pixel(0, 0);
            }
        });
    }

    std::printf("%zu drawings with previews, %d cells a run, best of %d runs (checksum %zu)\n",
                drawings.size(), kCells, kRuns, checksum);
    if (failedQt != 0)
        std::printf("Qt failed to load %d pictures\n", failedQt);
    std::printf("%-44s wall %7.1f ms, cpu %7.1f ms\n", "Qt: decode from memory and smooth scale",
                qt.wall * 1e3, qt.cpu * 1e3);
    Print("velmora: ReadDwgThumbnail from the files", thumbnails, qt);
    Print("velmora: ReadDwgPreview + ComposeThumbnail", previews, qt);
    Print("velmora: ReadDwgThumbnail from memory", fromMemory, qt);
    std::error_code error;
    std::filesystem::remove_all(work, error);
    return 0;
}
