#include "HttpProbe.h"
#include "base/TextConvert.h"

#include "tools/service/ReferenceService.h"
#include "tools/service/UrlText.h"
#include "xml/XmlDoc.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace service {
namespace {

using testing::Call;
using testing::Fetch;

struct Item {
    std::string filename, classify, subclass, url, size;
};
struct Reply {
    std::string nom;
    std::map<std::string, std::string> vers; // gallery -> t
    std::vector<Item> items;
};

std::string Utf8(const std::u16string& text) {
    return base::Utf16ToUtf8(text);
}

Reply Parse(const std::string& body) {
    xml::XmlDoc doc;
    EXPECT_TRUE(doc.SetText(base::Utf8ToUtf16(body))) << body;
    Reply reply;
    EXPECT_TRUE(doc.FindElement(u"root"));
    reply.nom = Utf8(doc.GetAttribute(u"nom"));
    doc.EnterElement();
    while (doc.FindElement(u"ver"))
        reply.vers[Utf8(doc.GetElementText())] = Utf8(doc.GetAttribute(u"t"));
    while (doc.FindElement(u"item"))
        reply.items.push_back(
            {Utf8(doc.GetAttribute(u"filename")), Utf8(doc.GetAttribute(u"classify")),
             Utf8(doc.GetAttribute(u"subclass")), Utf8(doc.GetAttribute(u"download_url")),
             Utf8(doc.GetAttribute(u"size"))});
    return reply;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SearchEndpointTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_service = new ReferenceService();
        ASSERT_GT(s_service->Start(0), 0);
    }
    static void TearDownTestSuite() {
        delete s_service;
        s_service = nullptr;
    }
    void TearDown() override { s_service->ClearFaults(); }

    static testing::Reply Search(const std::string& text, const std::string& verb = "Post") {
        return Fetch(s_service->BaseUrl() + "/gallery/search_gallery2?search_content=" +
                         PercentEncode(text) + "&excepts=",
                     verb);
    }
    // The gallery's type folder in the library and its version file.
    static std::string LibraryVersion(const std::string& gallery) {
        for (const auto& type : std::filesystem::directory_iterator(s_service->LibraryFolder()))
            if (std::filesystem::exists(type.path() / gallery))
                return ReadAll(type.path() / gallery / "ver.txt");
        return {};
    }
    static std::filesystem::path LibraryFile(const Item& item) {
        for (const auto& type : std::filesystem::directory_iterator(s_service->LibraryFolder()))
            if (std::filesystem::exists(type.path() / item.classify))
                return type.path() / item.classify / item.subclass / item.filename;
        return {};
    }
    static ReferenceService* s_service;
};

ReferenceService* SearchEndpointTest::s_service = nullptr;

TEST_F(SearchEndpointTest, FindsDrawingsByNameWithAVersionPerGalleryAndWorkingUrls) {
    struct Case {
        std::string text, verb;
        std::string mustContain; // in every file name, ASCII letters lowered
    } cases[] = {
        {"沙发", "Post", "沙发"},
        {"平开门-01", "GET", "平开门-01"},
        {"block_1", "POST", "block_1"}, // the files are named "Block_N.dwg"
    };
    for (const Case& c : cases) {
        auto reply = Search(c.text, c.verb);
        ASSERT_EQ(reply.status, 200) << c.text;
        Reply parsed = Parse(reply.body);
        EXPECT_EQ(parsed.nom, "1");
        ASSERT_FALSE(parsed.items.empty()) << c.text;
        for (const Item& item : parsed.items) {
            std::string lower = item.filename;
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_NE(lower.find(c.mustContain), std::string::npos) << item.filename;
            ASSERT_TRUE(parsed.vers.count(item.classify)) << item.classify;
            EXPECT_EQ(parsed.vers[item.classify], LibraryVersion(item.classify));
        }
        // Every gallery listed in a "ver" has a hit.
        for (const auto& [gallery, t] : parsed.vers)
            EXPECT_TRUE(std::any_of(parsed.items.begin(), parsed.items.end(),
                                    [&](const Item& item) { return item.classify == gallery; }));
        // The first and the last hit download as the library's bytes, of the size given.
        for (const Item* item : {&parsed.items.front(), &parsed.items.back()}) {
            auto file = Fetch(item->url);
            ASSERT_EQ(file.status, 200) << item->url;
            EXPECT_EQ(file.body, ReadAll(LibraryFile(*item)));
            EXPECT_EQ(std::to_string(file.body.size()), item->size);
        }
    }
}

TEST_F(SearchEndpointTest, EmptyOrUnmatchedTextFindsNothing) {
    for (std::string text : {"", "no such drawing", "<&\">"}) {
        auto reply = Search(text);
        ASSERT_EQ(reply.status, 200);
        Reply parsed = Parse(reply.body);
        EXPECT_EQ(parsed.nom, "1");
        EXPECT_TRUE(parsed.vers.empty()) << text;
        EXPECT_TRUE(parsed.items.empty()) << text;
    }
}

TEST_F(SearchEndpointTest, BlockPathsOutsideTheLibraryAreNotFound) {
    Reply parsed = Parse(Search("沙发").body);
    ASSERT_FALSE(parsed.items.empty());
    const std::string base = s_service->BaseUrl() + "/block/";
    for (std::string path :
         {"2/%E5%AE%B6%E5%85%B7/..%2F..%2F1/ver.txt", "2/%E5%AE%B6%E5%85%B7/../ver.txt",
          "2/%E5%AE%B6%E5%85%B7/%E8%B5%84%E6%96%99/%E8%AF%B4%E6%98%8E.txt", "9/none/a/b.dwg"})
        EXPECT_EQ(Fetch(base + path).status, 404) << path;
}

TEST_F(SearchEndpointTest, FaultsApplyToTheSearchAndTheDrawings) {
    Reply parsed = Parse(Search("沙发").body);
    ASSERT_FALSE(parsed.items.empty());
    s_service->AddFault({"/gallery/search_gallery2", "", "", FaultKind::Status500, 0, 1});
    EXPECT_EQ(Search("沙发").status, 500);
    EXPECT_EQ(Search("沙发").status, 200); // the fault hit one request only

    s_service->AddFault({"/block/", "", "", FaultKind::Truncate, 0, 1});
    auto cut = Fetch(parsed.items.front().url);
    EXPECT_NE(cut.curlCode, CURLE_OK);
    EXPECT_LT(cut.body.size(), std::stoul(parsed.items.front().size));
}

} // namespace
} // namespace service
