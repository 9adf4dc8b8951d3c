#include "tools/service/SampleLibrary.h"

#include "tools/service/DwgWriter.h"
#include "tools/service/LibraryScanner.h"
#include "tools/service/PreviewEncoding.h"
#include "tools/service/TechnicalSketch.h"

#include <fstream>

namespace service {

namespace {

struct GallerySpec {
    const char* type;
    const char* name;
    int subCategories;
    bool legacyZipNames;
};

const GallerySpec kGalleries[] = {
    {"1", "建筑门窗", 12, false}, {"1", "楼梯电梯", 4, false}, {"1", "建筑立面", 1, false},
    {"2", "家具", 25, false},     {"2", "卫浴洁具", 9, false}, {"2", "厨房电器", 6, false},
    {"3", "园林植物", 18, false}, {"3", "景观小品", 3, false}, {"4", "电气符号", 20, true},
    {"4", "暖通给排水", 7, true},
};

const char* const kSubCategoryNames[] = {
    "平开门", "推拉门", "折叠门", "卷帘门",  "防火门", "平开窗", "推拉窗", "百叶窗",
    "沙发",   "床",     "餐桌",   "办公桌",  "椅子",   "衣柜",   "书柜",   "茶几",
    "电视柜", "鞋柜",   "A型柜",  "2人沙发", "浴缸",   "马桶",   "洗手盆", "淋浴房",
    "灶台",   "冰箱",   "乔木",   "灌木",    "花坛",   "座椅",
};
constexpr int kSubCategoryPool = static_cast<int>(std::size(kSubCategoryNames));

struct PreviewSize {
    int width, height;
};
const PreviewSize kPreviewSizes[] = {{180, 88}, {256, 102}, {200, 130}, {96, 60}};

bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string DrawingName(const std::string& subCategory, int index, int serial) {
    if (index == 2)
        return "Block_" + std::to_string(serial) + ".dwg";
    // One drawing carries its extension in capitals, as files copied from old media do.
    const char* extension = serial == 0 ? ".DWG" : ".dwg";
    return subCategory + "-" + (index < 9 ? "0" : "") + std::to_string(index + 1) + extension;
}

bool WriteGallery(const std::filesystem::path& folder, const GallerySpec& spec, int galleryIndex,
                  SampleLibraryCounts& counts) {
    std::filesystem::path gallery = folder / spec.type / spec.name;
    std::string describe =
        std::string(spec.name) + "图库，共" + std::to_string(spec.subCategories) + "个分类";
    bool ok = WriteFile(gallery / kDescribeFile, describe) &&
              WriteFile(gallery / kVersionFile, std::to_string(galleryIndex % 5 + 1));
    if (spec.legacyZipNames)
        ok = ok && WriteFile(gallery / kLegacyNamesMarker, "");
    for (int s = 0; s < spec.subCategories && ok; ++s) {
        std::string subName = kSubCategoryNames[(galleryIndex * 7 + s) % kSubCategoryPool];
        std::filesystem::create_directories(gallery / subName);
        int drawings = 2 + (galleryIndex + s) % 3;
        for (int d = 0; d < drawings && ok; ++d) {
            int serial = counts.drawings++;
            ok = WriteFile(gallery / subName / DrawingName(subName, d, serial),
                           SampleDrawing(serial));
        }
        ++counts.subCategories;
    }
    ++counts.galleries;
    return ok;
}

} // namespace

std::string SampleDrawing(int serial) {
    PreviewSize size = kPreviewSizes[serial % std::size(kPreviewSizes)];
    bool dark = serial % 3 == 0;
    PreviewCanvas canvas(size.width, size.height, dark ? 0 : 7);
    DrawTechnicalSketch(canvas, static_cast<uint32_t>(serial), dark);
    if (serial % 2 == 0)
        return BuildDwgFile(DwgStyle::R2000, EncodeDib(canvas));
    return BuildDwgFile(DwgStyle::R2018, EncodePng(canvas));
}

std::vector<std::filesystem::path> WriteSampleDrawings(const std::filesystem::path& folder,
                                                       int count) {
    std::vector<std::filesystem::path> written;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int serial = 0; serial < count && !error; ++serial) {
        std::filesystem::path file = folder / ("Block_" + std::to_string(serial) + ".dwg");
        if (!WriteFile(file, SampleDrawing(serial)))
            return {};
        written.push_back(file);
    }
    return error ? std::vector<std::filesystem::path>() : written;
}

SampleLibraryCounts GenerateSampleLibrary(const std::filesystem::path& folder) {
    SampleLibraryCounts counts;
    std::error_code error;
    for (int g = 0; g < static_cast<int>(std::size(kGalleries)); ++g) {
        std::filesystem::create_directories(folder / kGalleries[g].type / kGalleries[g].name,
                                            error);
        if (error || !WriteGallery(folder, kGalleries[g], g, counts))
            return {};
    }
    // A folder of notes without drawings: not a sub-category, but part of the package.
    std::filesystem::path notes = folder / "2" / "家具" / "资料";
    std::filesystem::create_directories(notes, error);
    if (error || !WriteFile(notes / "说明.txt", "家具图块说明\r\n"))
        return {};
    return counts;
}

} // namespace service
