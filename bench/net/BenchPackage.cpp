#include "bench/net/BenchPackage.h"

#include "net/Archive.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace bench {
namespace fs = std::filesystem;
namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100;
constexpr size_t kFileSize = 42000;
constexpr size_t kRandomBytes = 40000; // 5,000 x 40,000 incompressible bytes: a 200 MB package

// Mostly random bytes (as compressed drawing sections are), then some repeated text.
std::string FileContent(uint64_t seed) {
    std::string bytes(kFileSize, '\0');
    uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (size_t i = 0; i < kRandomBytes; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        bytes[i] = static_cast<char>(state);
    }
    const std::string text = "LINE 0 LAYER BLOCK 门窗 " + std::to_string(seed) + "\n";
    for (size_t i = kRandomBytes; i < kFileSize; ++i)
        bytes[i] = text[i % text.size()];
    return bytes;
}

void WriteLibrary(const fs::path& root) {
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = root / ("分类" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const std::string content = FileContent(static_cast<uint64_t>(f * 1000 + i));
            std::ofstream(folder / ("块" + std::to_string(i) + ".dwg"), std::ios::binary)
                .write(content.data(), static_cast<std::streamsize>(content.size()));
        }
    }
}

} // namespace

fs::path EnsureBenchPackage(const fs::path& folder) {
    const fs::path archive = folder / "bench-package.zip";
    const fs::path done = folder / "bench-package-v2.done";
    if (fs::exists(done) && fs::exists(archive))
        return archive;
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteLibrary(folder / "库");
    net::ZipPath(folder / "库", archive);
    fs::remove_all(folder / "库");
    std::ofstream(done) << "ok\n";
    return archive;
}

} // namespace bench
