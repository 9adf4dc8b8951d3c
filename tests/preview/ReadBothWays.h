#pragma once

#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"
#include "tests/preview/SyntheticDwg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace preview::testing {

// Expects the thumbnail read straight from a drawing to equal the cell composed from its full
// preview, or to be missing with the preview.
inline void ExpectSameThumbnail(const std::optional<Picture>& preview,
                                const std::optional<Picture>& thumbnail) {
    ASSERT_EQ(preview.has_value(), thumbnail.has_value());
    if (preview) {
        const Picture cell = ComposeThumbnail(&*preview, 0, 0, 1.0f);
        EXPECT_EQ(thumbnail->width, cell.width);
        EXPECT_EQ(thumbnail->height, cell.height);
        EXPECT_TRUE(thumbnail->pixels == cell.pixels) << "the cells differ";
    }
}

// Reads the preview of a made-up file from memory and from a file on disk, expects the two to
// agree and the thumbnails read the same ways to match them, and returns the preview.
inline std::optional<Picture> ReadBothWays(const Bytes& file) {
    const std::optional<Picture> fromMemory = ReadDwgPreview(std::span<const uint8_t>(file));
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                       ("velmora-preview-" + std::to_string(getpid()) + ".dwg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    const std::optional<Picture> fromDisk = ReadDwgPreview(path);
    ExpectSameThumbnail(fromDisk, ReadDwgThumbnail(path, 0, 0, 1.0f));
    ExpectSameThumbnail(fromMemory, ReadDwgThumbnail(std::span<const uint8_t>(file), 0, 0, 1.0f));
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
