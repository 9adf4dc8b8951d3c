#pragma once

#include "preview/DwgPreview.h"
#include "tests/preview/SyntheticDwg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace preview::testing {

// Reads the preview of a made-up file from memory and from a file on disk, expects the two to
// agree, and returns the first.
inline std::optional<Picture> ReadBothWays(const Bytes& file) {
    const std::optional<Picture> fromMemory = ReadDwgPreview(std::span<const uint8_t>(file));
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                       ("velmora-preview-" + std::to_string(getpid()) + ".dwg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const std::optional<Picture> fromDisk = ReadDwgPreview(path);
    std::filesystem::remove(path);
    EXPECT_EQ(fromMemory.has_value(), fromDisk.has_value());
    if (fromMemory && fromDisk) {
        EXPECT_EQ(fromMemory->width, fromDisk->width);
        EXPECT_EQ(fromMemory->height, fromDisk->height);
        EXPECT_EQ(fromMemory->pixels, fromDisk->pixels);
    }
    return fromMemory;
}

} // namespace preview::testing
