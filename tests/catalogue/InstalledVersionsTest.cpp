#include "catalogue/InstalledVersions.h"

#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

using net::test::TempFolder;
using net::test::WriteFile;

TEST(InstalledVersionsTest, UpdateWhenTheCatalogueIsNewer) {
    struct Case {
        const char* what;
        const char* ini; // nullptr: no file
        std::u16string ver;
        bool update;
    };
    const Case cases[] = {
        {.what = "no file reads 0", .ini = nullptr, .ver = u"3", .update = true},
        {.what = "no key reads 0", .ini = "[version]\nOther=9\n", .ver = u"3", .update = true},
        {.what = "older", .ini = "[version]\n家具=2\n", .ver = u"3", .update = true},
        {.what = "same", .ini = "[version]\n家具=3\n", .ver = u"3", .update = false},
        {.what = "newer installed", .ini = "[version]\n家具=12\n", .ver = u"3", .update = false},
        {.what = "empty catalogue version", .ini = nullptr, .ver = u"", .update = false},
        {.what = "decimal, not text order",
         .ini = "[version]\n家具=9\n",
         .ver = u"10",
         .update = true},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        if (c.ini)
            WriteFile(temp / "version.ini", c.ini);
        const GalleryItem item{.name = u"家具", .ver = c.ver};
        EXPECT_EQ(IsUpdateAvailable(item, temp.Path()), c.update) << c.what;
    }
}

TEST(InstalledVersionsTest, RecordsAndReadsBack) {
    TempFolder temp;
    EXPECT_EQ(InstalledVersion(temp.Path(), u"A"), 0);
    ASSERT_TRUE(RecordInstalledVersion(temp.Path(), u"A", u"7"));
    ASSERT_TRUE(RecordInstalledVersion(temp.Path(), u"B", u"2"));
    ASSERT_TRUE(RecordInstalledVersion(temp.Path(), u"A", u"8"));
    EXPECT_EQ(InstalledVersion(temp.Path(), u"A"), 8);
    EXPECT_EQ(InstalledVersion(temp.Path(), u"B"), 2);
    EXPECT_FALSE(RecordInstalledVersion(temp.Path(), u"", u"1"));
    EXPECT_FALSE(IsUpdateAvailable({.name = u"A", .ver = u"8"}, temp.Path()));
}

} // namespace
} // namespace catalogue
