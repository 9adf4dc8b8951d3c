#include "preview/DwgPreview.h"
#include "preview/Thumbnail.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace preview {
namespace {

// Real drawings from many releases and writers lie beside the project; clones without them skip.
const std::filesystem::path kRealDrawings =
    std::filesystem::path(VELMORA_FIXTURES_DIR) / "dwg" / "real";

struct ManifestRow {
    std::string file;
    std::string version;
    bool hasPreview = false;
    int width = 0;
    int height = 0;
};

// The manifest's columns: file, version, has_preview, code, width, height, depth, origin...
std::vector<ManifestRow> ReadManifest() {
    std::ifstream in(kRealDrawings / "MANIFEST.tsv");
    std::vector<ManifestRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ManifestRow row;
        std::string hasPreview, code, width, height;
        std::getline(fields, row.file, '\t');
        std::getline(fields, row.version, '\t');
        std::getline(fields, hasPreview, '\t');
        std::getline(fields, code, '\t');
        std::getline(fields, width, '\t');
        std::getline(fields, height, '\t');
        row.hasPreview = hasPreview == "yes";
        if (row.hasPreview) {
            row.width = std::stoi(width);
            row.height = std::stoi(height);
        }
        rows.push_back(row);
    }
    return rows;
}

// An expected picture as opaque 0xAARRGGBB pixels, decoded independently of the reader.
std::optional<Picture> LoadExpected(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return std::nullopt;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back(Rgb(rgb[i], rgb[i + 1], rgb[i + 2]));
    return picture;
}

class RealDrawings : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kRealDrawings / "MANIFEST.tsv"))
            GTEST_SKIP() << "real drawings not found at " << kRealDrawings;
    }
};

TEST_F(RealDrawings, EachGivesThePictureItsManifestDescribes) {
    const std::vector<ManifestRow> rows = ReadManifest();
    ASSERT_FALSE(rows.empty());
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file + " " + row.version);
        const std::optional<Picture> picture = ReadDwgPreview(kRealDrawings / row.file);
        ASSERT_EQ(picture.has_value(), row.hasPreview);
        if (picture) {
            EXPECT_EQ(picture->width, row.width);
            EXPECT_EQ(picture->height, row.height);
        }
    }
}

// Cells read straight from the drawings equal the cells composed from their full previews, for
// list cells at two scales and for a dialog's cell.
TEST_F(RealDrawings, ThumbnailsMatchCellsComposedFromThePreviews) {
    struct Cell {
        int width;
        int height;
        float scale;
    };
    for (const ManifestRow& row : ReadManifest()) {
        const std::optional<Picture> picture = ReadDwgPreview(kRealDrawings / row.file);
        for (const Cell cell : {Cell{0, 0, 1.0f}, Cell{0, 0, 2.5f}, Cell{80, 80, 1.0f}}) {
            SCOPED_TRACE(row.file + " " + std::to_string(cell.width) + " " +
                         std::to_string(cell.scale));
            const std::optional<Picture> thumbnail =
                ReadDwgThumbnail(kRealDrawings / row.file, cell.width, cell.height, cell.scale);
            ASSERT_EQ(thumbnail.has_value(), picture.has_value());
            if (picture) {
                const Picture expected =
                    ComposeThumbnail(&*picture, cell.width, cell.height, cell.scale);
                EXPECT_TRUE(thumbnail->pixels == expected.pixels);
            }
        }
    }
}

TEST_F(RealDrawings, DecodesMatchTheExpectedPicturesPixelForPixel) {
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRealDrawings / "expected")) {
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(stem);
        const std::optional<Picture> expected = LoadExpected(entry.path());
        const std::optional<Picture> picture = ReadDwgPreview(kRealDrawings / (stem + ".dwg"));
        ASSERT_TRUE(expected);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, expected->width);
        ASSERT_EQ(picture->height, expected->height);
        size_t differing = 0;
        for (size_t i = 0; i < picture->pixels.size(); ++i)
            differing += picture->pixels[i] != expected->pixels[i];
        EXPECT_EQ(differing, 0u);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace preview
