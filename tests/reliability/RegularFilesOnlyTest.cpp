// Every reader of a file from a folder that the user, a package or the service fills, given a
// named pipe, socket, folder or device where it expects its file, or a link to one: each finds
// "no file" at once, and still reads a regular file through a link.
#include "base/IniFile.h"
#include "catalogue/LibraryTree.h"
#include "catalogue/SearchCache.h"
#include "net/Archive.h"
#include "preview/DwgPreview.h"
#include "xml/XmlDoc.h"

#include "tests/net/TempFolder.h"
#include "tests/net/ZipFixture.h"
#include "tests/preview/SyntheticDwg.h"
#include "tests/support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;
using testsupport::KindName;
using testsupport::MakeNonRegular;
using testsupport::NonRegularKind;
using testsupport::WithinASecond;

constexpr NonRegularKind kKinds[] = {NonRegularKind::NamedPipe, NonRegularKind::Socket,
                                     NonRegularKind::Folder, NonRegularKind::Device};

std::string DrawingBytes() {
    const preview::testing::Bytes dib =
        preview::testing::MakeDib({.width = 1, .height = 1, .bits = 24, .rows = {9, 9, 9, 0}});
    const preview::testing::Bytes dwg = preview::testing::MakeDwg("AC1018", {{2, dib}});
    return std::string(dwg.begin(), dwg.end());
}

// A reader and the file it expects below a data folder. `read` tells whether it found its file
// (given the data folder and the path of what stands there); `named` readers find the file by its
// name in a folder, so a device, which cannot be made under that name, is only met through a link.
struct Reader {
    const char* name;
    const char* where;
    std::string goodBytes;
    bool named = false;
    std::function<bool(const fs::path& data, const fs::path& file)> read;
};

std::vector<Reader> Readers() {
    const std::string drawing = DrawingBytes();
    return {
        {.name = "preview",
         .where = "x.dwg",
         .goodBytes = drawing,
         .read = [](const fs::path&,
                    const fs::path& file) { return preview::ReadDwgPreview(file).has_value(); }},
        {.name = "thumbnail",
         .where = "x.dwg",
         .goodBytes = drawing,
         .read =
             [](const fs::path&, const fs::path& file) {
                 return preview::ReadDwgThumbnail(file, 0, 0, 1.0f).has_value();
             }},
        {.name = "XML document",
         .where = "Show.xml",
         .goodBytes = "<root><Item name=\"a\"/></root>",
         .read =
             [](const fs::path&, const fs::path& file) {
                 xml::XmlDoc doc;
                 return doc.LoadFile(file) && doc.FindElement(u"root");
             }},
        {.name = "INI file",
         .where = "version.ini",
         .goodBytes = "[version]\nG=5\n",
         .read =
             [](const fs::path&, const fs::path& file) {
                 return base::GetProfileInt(file, u"version", u"G", -1) == 5;
             }},
        {.name = "gallery listing",
         .where = "G/Sub/x.dwg",
         .goodBytes = drawing,
         .named = true,
         .read =
             [](const fs::path& data, const fs::path&) {
                 const auto gallery = catalogue::LoadGallery(data, u"G");
                 return !gallery->folders.empty() && !gallery->folders[0]->files.empty();
             }},
        {.name = "search cache block",
         .where = "search/G/C/x.dwg",
         .goodBytes = drawing,
         .named = true,
         .read =
             [](const fs::path& data, const fs::path&) {
                 catalogue::SearchResult result;
                 result.name = u"x.dwg";
                 result.gallery = u"G";
                 result.category = u"C";
                 catalogue::PlaceResult(data, {}, result);
                 return result.status == catalogue::ResultStatus::Cached;
             }},
        {.name = "search cache versions",
         .where = "search/ver.ini",
         .goodBytes = "[version]\nG=5\n",
         .named = true,
         .read =
             [](const fs::path& data, const fs::path&) {
                 // The stored 5 keeps the gallery's cache folder; a version file that reads as
                 // missing (-1) has it deleted.
                 fs::create_directories(catalogue::SearchFolder(data) / "G");
                 catalogue::ApplyCacheVersions(data, {{u"G", 1}});
                 return fs::exists(catalogue::SearchFolder(data) / "G");
             }},
    };
}

std::optional<bool> ReadWithinASecond(const Reader& reader, const fs::path& data,
                                      const fs::path& file) {
    return WithinASecond([read = reader.read, data, file] { return read(data, file); });
}

TEST(RegularFilesOnlyTest, WhatIsNotARegularFileIsNoFile) {
    for (const Reader& reader : Readers()) {
        for (NonRegularKind kind : kKinds) {
            for (bool linked : {false, true}) {
                if (kind == NonRegularKind::Device && !linked && reader.named)
                    continue;
                SCOPED_TRACE(std::string(reader.name) + ": " + KindName(kind) +
                             (linked ? " through a link" : ""));
                TempFolder temp;
                const fs::path data = temp / "data";
                const fs::path at = data / reader.where;
                const fs::path thing = MakeNonRegular(kind, linked ? temp / "thing" : at);
                ASSERT_FALSE(thing.empty());
                if (linked) {
                    fs::create_directories(at.parent_path());
                    fs::create_symlink(thing, at);
                }
                // Nothing (no answer) means the reader hung; the table goes on with the rest.
                EXPECT_EQ(ReadWithinASecond(reader, data, linked ? at : thing),
                          std::optional(false));
            }
        }
    }
}

TEST(RegularFilesOnlyTest, ARegularFileIsStillReadThroughALink) {
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        TempFolder temp;
        const fs::path data = temp / "data";
        const fs::path at = data / reader.where;
        WriteFile(temp / "elsewhere" / "file", reader.goodBytes);
        fs::create_directories(at.parent_path());
        fs::create_symlink(temp / "elsewhere" / "file", at);
        const std::optional<bool> found = ReadWithinASecond(reader, data, at);
        ASSERT_TRUE(found) << "the reader hung";
        EXPECT_TRUE(*found);
    }
}

// Unpacking never writes through what stands at an entry's target: a pipe, socket or device, or
// a link to anything, is replaced by the entry's file; a folder stays and the entry fails.
TEST(RegularFilesOnlyTest, UnpackingReplacesWhatIsNotARegularFile) {
    for (NonRegularKind kind : kKinds) {
        for (bool linked : {false, true}) {
            if (kind == NonRegularKind::Device && !linked)
                continue;
            SCOPED_TRACE(std::string(KindName(kind)) + (linked ? " through a link" : ""));
            TempFolder temp;
            net::test::WriteZip(temp / "g.zip", {{.name = "x.dwg", .data = "drawing"}});
            const fs::path target = temp / "g" / "x.dwg";
            const fs::path thing = MakeNonRegular(kind, linked ? temp / "thing" : target);
            ASSERT_FALSE(thing.empty());
            if (linked) {
                fs::create_directories(target.parent_path());
                fs::create_symlink(thing, target);
            }
            const std::optional<net::UnzipResult> result = WithinASecond(
                [&] { return net::UnzipToFolder(temp / "g.zip", temp / "g", nullptr); });
            ASSERT_TRUE(result) << "the unpacking hung";
            if (kind == NonRegularKind::Folder && !linked) {
                EXPECT_EQ(*result, net::UnzipResult::Incomplete);
                EXPECT_TRUE(fs::is_directory(fs::symlink_status(target)));
                continue;
            }
            EXPECT_EQ(*result, net::UnzipResult::Complete);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(ReadFile(target), "drawing");
        }
    }
}

TEST(RegularFilesOnlyTest, UnpackingNeverWritesThroughALinkToAFile) {
    TempFolder temp;
    net::test::WriteZip(temp / "g.zip", {{.name = "x.dwg", .data = "drawing"}});
    WriteFile(temp / "outside.dwg", "someone else's");
    fs::create_directories(temp / "g");
    fs::create_symlink(temp / "outside.dwg", temp / "g" / "x.dwg");
    EXPECT_EQ(net::UnzipToFolder(temp / "g.zip", temp / "g", nullptr), net::UnzipResult::Complete);
    EXPECT_EQ(ReadFile(temp / "outside.dwg"), "someone else's");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "g" / "x.dwg")));
    EXPECT_EQ(ReadFile(temp / "g" / "x.dwg"), "drawing");
}

} // namespace
