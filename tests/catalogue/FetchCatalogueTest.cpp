#include "catalogue/GalleryCatalogue.h"

#include "tests/net/ServiceFixture.h"

#include <gtest/gtest.h>

namespace catalogue {
namespace {

using net::test::ReadFile;
using net::test::WriteFile;

class FetchCatalogueTest : public net::test::ServiceFixture {
protected:
    std::filesystem::path Data() const { return m_temp / "Halvorsund"; }
    std::filesystem::path File() const { return Data() / "NewAllGalleryType.xml"; }
};

TEST_F(FetchCatalogueTest, StoresTheServiceCatalogue) {
    ASSERT_TRUE(FetchCatalogue(m_client, m_root, Data()));
    const auto request = OnlyRequest();
    EXPECT_EQ(request.path, "/oss/selpageinfo");
    GalleryCatalogue catalogue;
    ASSERT_TRUE(LoadCatalogue(Data(), catalogue));
    ASSERT_FALSE(catalogue.TypeMap().empty());
    EXPECT_EQ(catalogue.TypeMap().begin()->first.substr(0, 4), u"001_");
    const GalleryItem first = catalogue.TypeMap().begin()->second.front();
    EXPECT_EQ(catalogue.FindGallery(first.name), first);
    EXPECT_FALSE(first.url.empty());
}

TEST_F(FetchCatalogueTest, AReplyThatIsNotTheCatalogueChangesNothing) {
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {.what = "plain text", .body = "Service Unavailable"},
        {.what = "cut short", .body = "<root><type id=\"1\">"},
        {.what = "an error page", .body = "<html><body>500</body></html>"},
        {.what = "empty", .body = ""},
    };
    const std::string stored = "<root><type id=\"1\"><item><name>A</name></item></type></root>";
    WriteFile(File(), stored);
    for (const Case& c : cases) {
        m_service.ServeBytes("/oss/selpageinfo", c.body, "text/xml");
        EXPECT_FALSE(FetchCatalogue(m_client, m_root, Data())) << c.what;
        EXPECT_EQ(ReadFile(File()), stored) << c.what;
        const auto leftovers = std::distance(std::filesystem::directory_iterator(Data()), {});
        EXPECT_EQ(leftovers, 1) << c.what;
    }
}

TEST_F(FetchCatalogueTest, NoServiceChangesNothing) {
    const std::string stored = "<root/>";
    WriteFile(File(), stored);
    m_service.Stop();
    EXPECT_FALSE(FetchCatalogue(m_client, m_root, Data()));
    EXPECT_EQ(ReadFile(File()), stored);
}

} // namespace
} // namespace catalogue
