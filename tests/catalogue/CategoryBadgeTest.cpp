#include "catalogue/CategoryBadge.h"
#include "catalogue/LibraryTree.h"

#include "base/TextConvert.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

using net::test::TempFolder;
using net::test::WriteFile;

TEST(CategoryBadgeTest, FromTheTreeTheCatalogueAndInstalledVersions) {
    TempFolder temp;
    const auto data = temp / "Halvorsund";
    WriteFile(data / "Show.xml", "<root><item>旧</item><item>新</item><item>空</item>"
                                 "<item>无版本</item></root>");
    for (const char* gallery : {"旧", "新", "无版本"})
        WriteFile(data / gallery / "s" / "a.dwg", "x");
    WriteFile(data / "version.ini", "[version]\n旧=2\n新=5\n");
    GalleryCatalogue catalogue;
    ASSERT_TRUE(catalogue.Build(u"<root><type id=\"1\">"
                                u"<item><name>旧</name><ver>3</ver></item>"
                                u"<item><name>新</name><ver>5</ver></item>"
                                u"<item><name>无版本</name><ver></ver></item>"
                                u"</type></root>"));
    std::unique_ptr<LibraryNode> root;
    LoadLibraryTree(data, root);

    struct Case {
        std::u16string gallery;
        CategoryBadge badge;
    };
    const Case cases[] = {
        {.gallery = u"旧", .badge = CategoryBadge::UpdateAvailable},
        {.gallery = u"新", .badge = CategoryBadge::None},
        {.gallery = u"无版本", .badge = CategoryBadge::None},
        {.gallery = u"空", .badge = CategoryBadge::NotDownloaded},
        {.gallery = u"不在", .badge = CategoryBadge::NotDownloaded},
        {.gallery = u"..", .badge = CategoryBadge::NotDownloaded},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BadgeOf(*root, catalogue, data, c.gallery), c.badge)
            << base::Utf16ToUtf8(c.gallery);
}

} // namespace
} // namespace catalogue
