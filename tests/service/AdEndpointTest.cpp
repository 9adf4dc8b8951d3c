#include "HttpProbe.h"
#include "base/TextConvert.h"

#include "tools/service/ReferenceService.h"
#include "xml/XmlDoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace service {
namespace {

using testing::Fetch;

struct Item {
    std::string on, name, url, target, ver, gallery;
    bool operator==(const Item&) const = default;
};

std::string Utf8(const std::u16string& text) {
    return base::Utf16ToUtf8(text);
}

std::vector<Item> Parse(const std::string& body) {
    xml::XmlDoc doc;
    EXPECT_TRUE(doc.SetText(base::Utf8ToUtf16(body))) << body;
    EXPECT_TRUE(doc.FindElement(u"root"));
    doc.EnterElement();
    std::vector<Item> items;
    while (doc.FindElement(u"item"))
        items.push_back({Utf8(doc.GetAttribute(u"on")), Utf8(doc.GetAttribute(u"name")),
                         Utf8(doc.GetAttribute(u"url")), Utf8(doc.GetAttribute(u"target")),
                         Utf8(doc.GetAttribute(u"ver")), Utf8(doc.GetElementText())});
    return items;
}

class AdEndpointTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(m_service.Start(0), 0); }
    std::string Url(const std::string& path) const { return m_service.BaseUrl() + path; }

    ReferenceService m_service;
};

TEST_F(AdEndpointTest, TheListNamesEachGalleryWithItsPictureTargetAndVersion) {
    m_service.SetAds({
        {.gallery = "A&B", .name = "say \"hi\"", .ver = "7", .target = "https://t/?a=1&b=2"},
        {.gallery = "家具", .name = "N", .ver = "2", .picture = "p 1.png", .on = "0"},
    });
    for (const char* method : {"GET", "POST"}) {
        const auto reply = Fetch(Url("/gallery/gad?type=%E4%BC%81%E4%B8%9A&img_type=0"), method);
        ASSERT_EQ(reply.status, 200) << method;
        EXPECT_NE(reply.body.find("</item>\r\n"), std::string::npos) << "lines end with CR LF";
        EXPECT_EQ(
            Parse(reply.body),
            (std::vector<Item>{
                {"1", "say \"hi\"", Url("/adpic/A%26B.png"), "https://t/?a=1&b=2", "7", "A&B"},
                {"0", "N", Url("/adpic/p%201.png"), Url("/adpage/%E5%AE%B6%E5%85%B7"), "2", "家具"},
            }))
            << method;
    }
}

TEST_F(AdEndpointTest, StartsWithThreeGalleriesOfTheSampleLibrary) {
    const auto items = Parse(Fetch(Url("/gallery/gad"), "POST").body);
    std::vector<std::string> galleries;
    for (const Item& item : items)
        galleries.push_back(item.gallery);
    EXPECT_EQ(galleries, (std::vector<std::string>{"卫浴洁具", "园林植物", "建筑门窗"}));
}

TEST_F(AdEndpointTest, PicturesAndPagesAreServedForTheTableOnly) {
    m_service.SetAds({{.gallery = "家具", .name = "家具广告", .ver = "1"}});
    const auto first = Fetch(Url("/adpic/%E5%AE%B6%E5%85%B7.png"));
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(Fetch(Url("/adpic/%E5%AE%B6%E5%85%B7.png")).body, first.body) << "the same each time";

    m_service.SetAds({{.gallery = "家具", .name = "家具广告", .ver = "2"}});
    const auto second = Fetch(Url("/adpic/%E5%AE%B6%E5%85%B7.png"));
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(second.body, first.body) << "a new version is a new picture";

    const auto page = Fetch(Url("/adpage/%E5%AE%B6%E5%85%B7"));
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("家具广告"), std::string::npos);

    EXPECT_EQ(Fetch(Url("/adpic/other.png")).status, 404);
    EXPECT_EQ(Fetch(Url("/adpage/other")).status, 404);
}

} // namespace
} // namespace service
