#include "HttpProbe.h"
#include "ZipProbe.h"
#include "base/TextConvert.h"

#include "tools/service/ReferenceService.h"
#include "xml/TextCodec.h"
#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace service {
namespace {

using testing::Fetch;

struct CatalogueItem {
    std::string type, name, url, ver, size, describe;
};

std::string Utf8(const std::u16string& text) {
    return base::Utf16ToUtf8(text);
}

// Reads the catalogue the way the client does: each child searched after the one before it.
std::vector<CatalogueItem> ParseCatalogue(const std::string& reply) {
    xml::XmlDoc doc;
    EXPECT_TRUE(doc.SetText(base::Utf8ToUtf16(reply)));
    std::vector<CatalogueItem> items;
    EXPECT_TRUE(doc.FindElement(u"root"));
    doc.EnterElement();
    while (doc.FindElement(u"type")) {
        std::string type = Utf8(doc.GetAttribute(u"id"));
        doc.EnterElement();
        while (doc.FindElement(u"item")) {
            CatalogueItem item;
            item.type = type;
            std::string* fields[] = {&item.name, &item.url, &item.ver, &item.size, &item.describe};
            const char16_t* names[] = {u"name", u"url", u"ver", u"size", u"describe"};
            for (int i = 0; i < 5; ++i) {
                EXPECT_TRUE(doc.FindChildElement(names[i])) << Utf8(names[i]);
                *fields[i] = Utf8(doc.GetChildText());
            }
            items.push_back(item);
        }
        doc.LeaveElement();
    }
    return items;
}

class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_service = new ReferenceService();
        ASSERT_GT(s_service->Start(0), 0);
    }
    static void TearDownTestSuite() {
        delete s_service;
        s_service = nullptr;
    }
    static ReferenceService* s_service;
};

ReferenceService* CatalogueTest::s_service = nullptr;

TEST_F(CatalogueTest, ListsEveryGalleryInTypeOrderForAnyVerb) {
    for (const char* verb : {"Post", "POST", "GET"}) {
        auto reply = Fetch(s_service->BaseUrl() + "/oss/selpageinfo", verb);
        ASSERT_EQ(reply.status, 200) << verb;
        EXPECT_TRUE(
            reply.body.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"));
        auto items = ParseCatalogue(reply.body);
        ASSERT_EQ(items.size(), 10u) << verb;
        EXPECT_EQ(items.front().type, "1");
        EXPECT_EQ(items.back().type, "4");
        auto furniture = std::find_if(items.begin(), items.end(),
                                      [](const auto& item) { return item.name == "家具"; });
        ASSERT_NE(furniture, items.end());
        EXPECT_EQ(furniture->type, "2");
        EXPECT_EQ(furniture->describe, "家具图库，共25个分类");
        EXPECT_EQ(furniture->url, s_service->BaseUrl() + "/package/2/%E5%AE%B6%E5%85%B7.zip");
    }
}

TEST_F(CatalogueTest, EveryPackageIsServedAtItsUrlWithTheAnnouncedSize) {
    auto items = ParseCatalogue(Fetch(s_service->BaseUrl() + "/oss/selpageinfo", "Post").body);
    ASSERT_FALSE(items.empty());
    for (const CatalogueItem& item : items) {
        auto reply = Fetch(item.url);
        ASSERT_EQ(reply.status, 200) << item.name;
        EXPECT_EQ(std::to_string(reply.body.size()), item.size) << item.name;
        EXPECT_GT(std::stoi(item.ver), 0);
        std::filesystem::path zip = s_service->UploadFolder() / "check.zip";
        std::ofstream(zip, std::ios::binary) << reply.body;
        bool ok = false;
        auto entries = testing::ReadZip(zip, &ok);
        EXPECT_TRUE(ok) << item.name;
        ASSERT_FALSE(entries.empty());
        std::string top =
            base::Utf16ToUtf8(entries[0].flags & 0x800 ? base::Utf8ToUtf16(entries[0].name)
                                                       : xml::AnsiToUtf16(entries[0].name));
        EXPECT_EQ(top, item.name + "/");
    }
}

TEST_F(CatalogueTest, PackageUrlsAcceptLegacyNamesAndRefuseUnknownOnes) {
    struct Case {
        std::string path;
        long status;
    } cases[] = {
        {"/package/2/%E5%AE%B6%E5%85%B7.zip", 200}, // UTF-8
        {"/package/2/%BC%D2%BE%DF.zip", 200},       // the same name in GB18030
        {"/package/1/%E5%AE%B6%E5%85%B7.zip", 404}, // right name, wrong type
        {"/package/2/%E6%97%A0.zip", 404},          {"/package/2/../../uploads/x.zip", 404},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fetch(s_service->BaseUrl() + c.path).status, c.status) << c.path;
}

TEST(CatalogueFolderTest, ServesAGivenLibraryFolderInsteadOfGeneratingOne) {
    std::string pattern = (std::filesystem::temp_directory_path() / "svc-lib-XXXXXX").string();
    std::filesystem::path root = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "lib" / "7" / "A&B" / "sub");
    std::ofstream(root / "lib" / "7" / "A&B" / "sub" / "x.dwg") << "x";
    {
        ReferenceService service(root / "data", root / "lib");
        ASSERT_GT(service.Start(0), 0);
        EXPECT_EQ(service.LibraryFolder(), root / "lib");
        auto reply = Fetch(service.BaseUrl() + "/oss/selpageinfo", "Post");
        EXPECT_NE(reply.body.find("<type id=\"7\">\r\n<item>\r\n<name>A&amp;B</name>\r\n"),
                  std::string::npos)
            << reply.body;
        auto items = ParseCatalogue(reply.body);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].name, "A&B");
        EXPECT_EQ(items[0].ver, "1");
        EXPECT_EQ(Fetch(items[0].url).status, 200);
    }
    EXPECT_FALSE(std::filesystem::exists(root / "data" / "library"));
    EXPECT_TRUE(std::filesystem::exists(root / "lib" / "7" / "A&B" / "sub" / "x.dwg"));
    std::filesystem::remove_all(root);
}

TEST(CatalogueFolderTest, ExtraContentTakesThePlaceOfTheCatalogue) {
    ReferenceService service;
    ASSERT_GT(service.Start(0), 0);
    service.ServeBytes("/oss/selpageinfo", "<root><type id=\"1\">", "text/xml");
    for (const char* verb : {"Post", "GET"}) {
        auto reply = Fetch(service.BaseUrl() + "/oss/selpageinfo", verb);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "<root><type id=\"1\">") << verb;
    }
}

// Stop used to wait for the connection while holding the lock that the catalogue handler needs
// for the base url: stopping during the first catalogue request, which builds the library, hung.
TEST(CatalogueFolderTest, StopDuringTheFirstCatalogueRequestDoesNotHang) {
    ReferenceService service;
    ASSERT_GT(service.Start(0), 0);
    std::thread client([&] { Fetch(service.BaseUrl() + "/oss/selpageinfo", "Post"); });
    while (service.Requests().empty())
        std::this_thread::yield();
    service.Stop();
    client.join();
    EXPECT_EQ(service.Requests().size(), 1u);
}

} // namespace
} // namespace service
