#include "catalogue/GalleryCatalogue.h"

#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

using net::test::TempFolder;
using net::test::WriteFile;

std::u16string Item(std::u16string_view name, std::u16string_view ver = u"1") {
    return u"<item><name>" + std::u16string(name) + u"</name><url>http://h/" +
           std::u16string(name) + u".zip</url><ver>" + std::u16string(ver) +
           u"</ver><size>10</size><describe>d</describe></item>";
}

// The type keys and the galleries under them, name by name.
std::vector<std::pair<std::u16string, std::vector<std::u16string>>>
Shape(const GalleryCatalogue& c) {
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> shape;
    for (const auto& [key, items] : c.TypeMap()) {
        shape.push_back({key, {}});
        for (const auto& item : items)
            shape.back().second.push_back(item.name);
    }
    return shape;
}

TEST(GalleryCatalogueTest, BuildsTypesInDocumentOrder) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::pair<std::u16string, std::vector<std::u16string>>> shape;
    };
    const Case cases[] = {
        {.what = "keys follow position, not id",
         .text = u"<root><type id=\"7\">" + Item(u"B") + Item(u"A") + u"</type><type id=\"3\">" +
                 Item(u"C") + u"</type></root>",
         .shape = {{u"001_7", {u"B", u"A"}}, {u"002_3", {u"C"}}}},
        {.what = "other elements are ignored",
         .text = u"<root><note/><type id=\"x\"><other/>" + Item(u"A") + u"</type></root>",
         .shape = {{u"001_x", {u"A"}}}},
        {.what = "a type without id or items",
         .text = u"<root><type></type></root>",
         .shape = {{u"001_", {}}}},
        {.what = "unsafe gallery names are left out",
         .text = u"<root><type id=\"1\">" + Item(u"..") + Item(u"a/b") + Item(u"") + Item(u"ok") +
                 u"</type></root>",
         .shape = {{u"001_1", {u"ok"}}}},
        {.what = "the last root is the catalogue",
         .text = u"<root><type id=\"1\"/></root><root><type id=\"2\"/></root>",
         .shape = {{u"001_2", {}}}},
    };
    for (const Case& c : cases) {
        GalleryCatalogue catalogue;
        EXPECT_TRUE(catalogue.Build(c.text)) << c.what;
        EXPECT_EQ(Shape(catalogue), c.shape) << c.what;
    }
}

TEST(GalleryCatalogueTest, ReadsFieldsInTheirOrder) {
    struct Case {
        const char* what;
        std::u16string item;
        GalleryItem expected;
    };
    const Case cases[] = {
        {.what = "all fields",
         .item = u"<item><name>N</name><url>U</url><ver>3</ver><size>9</size>"
                 u"<describe>图</describe></item>",
         .expected = {.name = u"N", .url = u"U", .ver = u"3", .size = u"9", .describe = u"图"}},
        {.what = "a missing child leaves its field empty",
         .item = u"<item><name>N</name><size>9</size></item>",
         .expected = {.name = u"N", .size = u"9"}},
        {.what = "a child before an earlier-listed one is not found",
         .item = u"<item><ver>3</ver><name>N</name><url>U</url></item>",
         .expected = {.name = u"N", .url = u"U"}},
    };
    for (const Case& c : cases) {
        GalleryCatalogue catalogue;
        ASSERT_TRUE(catalogue.Build(u"<root><type id=\"1\">" + c.item + u"</type></root>"));
        EXPECT_EQ(catalogue.FindGallery(u"N"), c.expected) << c.what;
    }
}

TEST(GalleryCatalogueTest, FindGallerySearchesTypesInKeyOrder) {
    GalleryCatalogue catalogue;
    ASSERT_TRUE(catalogue.Build(u"<root><type id=\"9\">" + Item(u"A", u"1") +
                                u"</type><type id=\"1\">" + Item(u"A", u"2") + Item(u"B") +
                                u"</type></root>"));
    EXPECT_EQ(catalogue.FindGallery(u"A").ver, u"1");
    EXPECT_EQ(catalogue.FindGallery(u"B").name, u"B");
    EXPECT_EQ(catalogue.FindGallery(u"a"), GalleryItem{});
    EXPECT_EQ(catalogue.FindGallery(u""), GalleryItem{});
}

TEST(GalleryCatalogueTest, TextWithoutRootKeepsTheHeldCatalogue) {
    GalleryCatalogue catalogue;
    ASSERT_TRUE(catalogue.Build(u"<root><type id=\"1\">" + Item(u"A") + u"</type></root>"));
    for (std::u16string text : {u"", u"not xml", u"<html><body/></html>"})
        EXPECT_FALSE(catalogue.Build(text));
    EXPECT_EQ(catalogue.FindGallery(u"A").name, u"A");
    EXPECT_TRUE(catalogue.IsLoaded());
}

TEST(LoadCatalogueTest, ReadsTheStoredFile) {
    TempFolder temp;
    GalleryCatalogue catalogue;
    EXPECT_FALSE(LoadCatalogue(temp.Path(), catalogue));
    EXPECT_FALSE(catalogue.IsLoaded());

    WriteFile(temp / "NewAllGalleryType.xml",
              "\xEF\xBB\xBF<root><type id=\"5\"><item><name>家具</name><ver>2</ver></item>"
              "</type></root>");
    ASSERT_TRUE(LoadCatalogue(temp.Path(), catalogue));
    EXPECT_EQ(catalogue.FindGallery(u"家具").ver, u"2");
    EXPECT_EQ(catalogue.TypeMap().begin()->first, u"001_5");
}

TEST(StoreCatalogueReplyTest, OnlyACatalogueReplyReachesTheDisk) {
    struct Case {
        const char* what;
        std::u16string reply;
    };
    const Case refused[] = {
        {.what = "empty", .reply = u""},
        {.what = "plain text", .reply = u"Service Unavailable"},
        {.what = "cut short", .reply = u"<root><type id=\"1\">"},
        {.what = "another document", .reply = u"<html><body>error</body></html>"},
    };
    TempFolder temp;
    const std::string stored = "<root><type id=\"1\"/></root>";
    WriteFile(temp / "NewAllGalleryType.xml", stored);
    for (const Case& c : refused) {
        EXPECT_FALSE(StoreCatalogueReply(temp.Path(), c.reply)) << c.what;
        EXPECT_EQ(net::test::ReadFile(temp / "NewAllGalleryType.xml"), stored) << c.what;
    }
    ASSERT_TRUE(StoreCatalogueReply(temp.Path() / "new", u"<root><type id=\"2\"/></root>"));
    EXPECT_EQ(net::test::ReadFile(temp / "new" / "NewAllGalleryType.xml"),
              "<root><type id=\"2\"/></root>");
}

} // namespace
} // namespace catalogue

TEST(HourlyRefreshTest, BusyHoursGoOnForOneStartInTen) {
    struct Case {
        int hour;
        int random;
        bool goesOn;
    };
    const Case cases[] = {
        {8, 99, true}, {9, 9, true},    {9, 10, false}, {10, 50, false}, {11, 99, true},
        {14, 0, true}, {15, 99, false}, {16, 99, true}, {0, 10, true},   {23, 42, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalogue::HourlyRefreshGoesOn(c.hour, c.random), c.goesOn)
            << "hour " << c.hour << ", random " << c.random;
}
