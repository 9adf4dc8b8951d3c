#include "DwgProbe.h"
#include "ZipProbe.h"

#include "tools/service/GalleryStore.h"
#include "tools/service/LibraryScanner.h"
#include "tools/service/PackageBuilder.h"
#include "tools/service/SampleLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace service {
namespace {

using testing::FindPreview;
using testing::ReadBytes;
using testing::ReadZip;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "svc-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::map<std::string, std::string> AllFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadBytes(entry.path());
    return files;
}

TEST(SampleLibraryTest, IsTheSameOnEveryRun) {
    TempFolder first, second;
    GenerateSampleLibrary(first.Path());
    GenerateSampleLibrary(second.Path());
    auto a = AllFiles(first.Path());
    EXPECT_GT(a.size(), 200u);
    EXPECT_TRUE(a == AllFiles(second.Path()));
}

TEST(SampleLibraryTest, HasTheShapeTheClientsNeed) {
    TempFolder folder;
    SampleLibraryCounts counts = GenerateSampleLibrary(folder.Path());
    auto types = ScanLibrary(folder.Path());
    ASSERT_EQ(types.size(), 4u);
    int galleries = 0, subCategories = 0, drawings = 0, withPng = 0, withDib = 0;
    int fewest = 100, most = 0;
    for (const GalleryType& type : types) {
        for (const GalleryEntry& gallery : type.galleries) {
            ++galleries;
            int subs = 0;
            for (const auto& sub : std::filesystem::directory_iterator(gallery.folder)) {
                if (!sub.is_directory())
                    continue;
                int here = 0;
                for (const auto& file : std::filesystem::directory_iterator(sub.path())) {
                    std::string ext = file.path().extension().string();
                    if (ext != ".dwg" && ext != ".DWG")
                        continue;
                    ++here;
                    auto preview = FindPreview(ReadBytes(file.path()));
                    ASSERT_TRUE(preview) << file.path();
                    (preview->code == 6 ? withPng : withDib) += 1;
                }
                subs += here > 0;
                drawings += here;
            }
            fewest = std::min(fewest, subs);
            most = std::max(most, subs);
            subCategories += subs;
        }
    }
    EXPECT_EQ(galleries, 10);
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 25);
    EXPECT_EQ(counts.galleries, galleries);
    EXPECT_EQ(counts.subCategories, subCategories);
    EXPECT_EQ(counts.drawings, drawings);
    EXPECT_GT(withPng, 50);
    EXPECT_GT(withDib, 50);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "2" / "家具" / "资料" / "说明.txt"));
}

TEST(LibraryScannerTest, OrdersTypesNumericallyAndReadsGalleryFiles) {
    TempFolder folder;
    for (const char* type : {"10", "2", "b", "a"})
        Write(folder.Path() / type / "图库" / "子类" / "x.dwg", "x");
    Write(folder.Path() / "2" / "图库" / kDescribeFile, "说明文字\r\n");
    Write(folder.Path() / "2" / "图库" / kVersionFile, "7\n");
    Write(folder.Path() / "stray.txt", "ignored");
    auto types = ScanLibrary(folder.Path());
    std::vector<std::string> ids;
    for (const auto& type : types)
        ids.push_back(type.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "10", "a", "b"}));
    EXPECT_EQ(types[0].galleries[0].describe, "说明文字");
    EXPECT_EQ(types[0].galleries[0].ver, "7");
    EXPECT_EQ(types[1].galleries[0].describe, "");
    EXPECT_EQ(types[1].galleries[0].ver, "1");
    EXPECT_TRUE(ScanLibrary(folder.Path() / "missing").empty());
}

TEST(PackageBuilderTest, PutsEverythingUnderTheGalleryFolder) {
    struct Case {
        bool legacy;
        std::vector<std::string> names;
        unsigned long utf8Flag;
    } cases[] = {
        {false,
         {"门窗/", "门窗/平开门/", "门窗/平开门/门-01.dwg", "门窗/资料/", "门窗/资料/说明.txt"},
         0x800},
        {true,
         {"\xC3\xC5\xB4\xB0/", "\xC3\xC5\xB4\xB0/\xC6\xBD\xBF\xAA\xC3\xC5/",
          "\xC3\xC5\xB4\xB0/\xC6\xBD\xBF\xAA\xC3\xC5/\xC3\xC5-01.dwg",
          "\xC3\xC5\xB4\xB0/\xD7\xCA\xC1\xCF/",
          "\xC3\xC5\xB4\xB0/\xD7\xCA\xC1\xCF/\xCB\xB5\xC3\xF7.txt"},
         0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::path gallery = folder.Path() / "1" / "门窗";
        Write(gallery / "平开门" / "门-01.dwg", "drawing bytes");
        Write(gallery / "资料" / "说明.txt", "notes");
        Write(gallery / kDescribeFile, "stays out");
        Write(gallery / kVersionFile, "2");
        GalleryEntry entry = ScanLibrary(folder.Path()).at(0).galleries.at(0);
        entry.legacyNames = c.legacy;
        std::filesystem::path zip = folder.Path() / "p.zip";
        ASSERT_TRUE(BuildPackage(entry, zip));
        bool ok = false;
        auto items = ReadZip(zip, &ok);
        EXPECT_TRUE(ok);
        std::vector<std::string> names;
        for (const auto& item : items) {
            names.push_back(item.name);
            EXPECT_EQ(item.flags & 0x800, c.utf8Flag) << item.name;
        }
        EXPECT_EQ(names, c.names);
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[2].data, "drawing bytes");
    }
}

TEST(PackageBuilderTest, UnwritableTargetFailsWithoutLeavingAFile) {
    TempFolder folder;
    Write(folder.Path() / "1" / "g" / "s" / "a.dwg", "x");
    GalleryEntry entry = ScanLibrary(folder.Path()).at(0).galleries.at(0);
    EXPECT_FALSE(BuildPackage(entry, folder.Path() / "no" / "such" / "p.zip"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no"));
}

} // namespace
} // namespace service
