#include "FavoritesProbe.h"
#include "ZipProbe.h"

#include "base/Clock.h"
#include "base/TextConvert.h"
#include "tests/support/TestFolders.h"
#include "xml/TextCodec.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace service {
namespace {

using testing::Fetch;
using testing::Upload;
using testing::ZipItem;

constexpr unsigned long kUtf8 = 0x800;

// A clock the test moves while the server's threads read it.
class SteppingClock : public base::Clock {
public:
    std::uint64_t NowMs() const override { return m_now; }
    void Advance(std::uint64_t ms) { m_now += ms; }

private:
    std::atomic<std::uint64_t> m_now = 1000;
};

class FavoritesIntakeTest : public testing::FavoritesFixture {
protected:
    void SetUp() override {
        base::SetClockForTests(&m_clock);
        FavoritesFixture::SetUp();
        m_folder = testsupport::FreshFolder("favorites-intake");
    }
    void TearDown() override {
        m_service.Stop();
        base::SetClockForTests(nullptr);
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::string ZipBytes(const std::vector<ZipItem>& items) {
        const std::filesystem::path archive = m_folder / "upload.zip";
        std::filesystem::remove(archive);
        EXPECT_TRUE(testing::WriteZip(archive, items));
        std::ifstream in(archive, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testing::Reply UploadCollection(const std::string& zip) {
        return Upload(Url("/gallery/lfupload"), "1024.zip", zip);
    }
    std::string Folders() { return Call("/gallery/get_u_f?usertoken=tok"); }
    std::string Blocks(const std::string& folderId) {
        return Call("/gallery/favorite_dwgs?type=client&usertoken=tok&favorites_id=" + folderId);
    }
    std::string Status() { return Call("/gallery/lfstatu?usertoken=tok"); }

    SteppingClock m_clock;
    std::filesystem::path m_folder;
};

// The archive as the client packs it: GB18030 names without the UTF-8 flag, parts joined with
// "//", sub-folders with an entry of their own, the top folder named after the user id.
std::vector<ZipItem> ClientArchive() {
    auto gb = [](const char* utf8) { return xml::Utf16ToAnsi(base::Utf8ToUtf16(utf8)); };
    return {
        {.name = gb("1024//门窗/")},
        {.name = gb("1024//门窗//a.dwg"), .data = "door A"},
        {.name = gb("1024//门窗//说明.txt"), .data = "not a drawing"},
        {.name = gb("1024//空/")},
        {.name = gb("1024//深/")},
        {.name = gb("1024//深//内/")},
        {.name = gb("1024//深//内//椅.DWG"), .data = "chair"},
        {.name = gb("1024//散.dwg"), .data = "loose"},
        {.name = "1024//../evil.dwg", .data = "outside"},
        {.name = gb("1024//门窗//b.dwg"), .data = "door B"},
    };
}

TEST_F(FavoritesIntakeTest, TheArchiveReplacesTheFavoritesWithItsFolders) {
    const auto reply = UploadCollection(ZipBytes(ClientArchive()));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "success");
    // "门窗" keeps its id; "家具" is gone; a folder holding drawings at any depth is one folder;
    // drawings in the top folder go to "我的收藏"; other files and ".." entries stay out.
    EXPECT_EQ(Folders(), "xml:F101=门窗 F106=空 F107=深 F108=内 F110=我的收藏");
    EXPECT_EQ(Blocks("101"), "xml:D104=a.dwg D105=b.dwg");
    EXPECT_EQ(Blocks("108"), "xml:D109=椅.DWG");
    EXPECT_EQ(Blocks("107"), "xml:");
    EXPECT_EQ(Blocks("110"), "xml:D111=散.dwg");
    EXPECT_EQ(Fetch(Url("/favdwg/109")).body, "chair");
    EXPECT_EQ(Fetch(Url("/favdwg/102")).status, 404) << "the replaced drawing is gone";
    EXPECT_EQ(Status(), "0");
}

TEST_F(FavoritesIntakeTest, UTF8FlaggedNamesAndAnEmptyArchiveOfTheUser) {
    EXPECT_EQ(
        UploadCollection(ZipBytes({{.name = "1024/柜/x.dwg", .flags = kUtf8, .data = "x"}})).body,
        "success");
    EXPECT_EQ(Folders(), "xml:F104=柜");
    EXPECT_EQ(UploadCollection(ZipBytes({{.name = "1024/", .flags = kUtf8}})).body, "success");
    EXPECT_EQ(Call("/gallery/get_u_collect?type=client&usertoken=tok&kind=dwg"), "empty");
}

TEST_F(FavoritesIntakeTest, ArchivesThatNameNoKnownUserOrCannotBeReadAreRefused) {
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"not a zip", "PK\x03\x04 but nothing more"},
        {"unknown user", ZipBytes({{.name = "9999/a/x.dwg", .data = "x"}})},
        {"two top folders",
         ZipBytes({{.name = "1024/a/x.dwg", .data = "x"}, {.name = "2048/a/y.dwg", .data = "y"}})},
        {"no top folder", ZipBytes({{.name = "x.dwg", .data = "x"}, {.name = "1024/a/y.dwg"}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UploadCollection(c.body).body, "error") << c.what;
    // A broken entry: the data of the first entry cut off inside the archive.
    std::string cut = ZipBytes({{.name = "1024/a/x.dwg", .data = std::string(5000, 'x')}});
    cut[44] ^= 0x55; // inside the deflated data, after the 42 bytes of head
    EXPECT_EQ(UploadCollection(cut).body, "error") << "a corrupt entry";
    EXPECT_EQ(Fetch(Url("/gallery/lfupload"), "POST").body, "error") << "no file part";
    EXPECT_EQ(Folders(), "xml:F101=门窗 F103=家具") << "nothing changed";
}

// While the service is busy taking the archive in, the status is "1" and the old favorites stay;
// afterwards the status is the settled word the client's polling loop waits for.
TEST_F(FavoritesIntakeTest, ABusyIntakeAnswersEmptyAndSettlesAfterItsPeriod) {
    for (const char* word : {"0", "success", "error"}) {
        SCOPED_TRACE(word);
        Store().SetIntake({.busyMs = 600000, .settledWord = word});
        const auto reply = UploadCollection(ZipBytes(ClientArchive()));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, "");
        EXPECT_EQ(Status(), "1");
        EXPECT_EQ(UploadCollection(ZipBytes(ClientArchive())).body, "error")
            << "one intake at a time";
        m_clock.Advance(599999);
        EXPECT_EQ(Status(), "1");
        EXPECT_EQ(Call("/gallery/get_u_f?usertoken=t2"), "xml:") << "other users are not busy";
        EXPECT_NE(Folders().find("F101=门窗"), std::string::npos);
        m_clock.Advance(1);
        EXPECT_EQ(Status(), word);
        EXPECT_NE(Folders().find("=我的收藏"), std::string::npos);
    }
}

// The upload's reply can be lost on the way while the service took the archive in: the client
// then polls the status, which must tell it the intake went through.
TEST_F(FavoritesIntakeTest, AnUploadWhoseReplyIsDroppedIsStillTakenIn) {
    Store().SetIntake({.busyMs = 5000, .settledWord = "success"});
    m_service.AddFault({"/gallery/lfupload", "", "", FaultKind::DropMidBody, 0, 1});
    const auto reply = UploadCollection(ZipBytes(ClientArchive()));
    EXPECT_TRUE(reply.curlCode != CURLE_OK || reply.body.empty());
    EXPECT_EQ(Status(), "1");
    m_clock.Advance(5000);
    EXPECT_EQ(Status(), "success");
}

TEST_F(FavoritesIntakeTest, FavoritesCallsTakeTheSameFaultsAsTheOtherEndpoints) {
    struct Case {
        FaultKind kind;
        const char* path;
        long status;
        int curlCode;
    } cases[] = {
        {FaultKind::Status500, "/gallery/get_u_collect?type=client&usertoken=tok&kind=dwg", 500,
         CURLE_OK},
        {FaultKind::Truncate, "/gallery/get_u_f?usertoken=tok", 200, CURLE_PARTIAL_FILE},
        {FaultKind::Delay, "/gallery/lfstatu?usertoken=tok", 200, CURLE_OK},
        {FaultKind::Status500, "/favdwg/102", 500, CURLE_OK},
    };
    for (const Case& c : cases) {
        m_service.ClearFaults();
        m_service.AddFault({"", "", "", c.kind, 20, 1});
        const auto reply = Fetch(Url(c.path), "Post");
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.curlCode, c.curlCode) << c.path;
    }
    m_service.AddFault({"/gallery/favorite", "", "", FaultKind::DropMidBody, 0, 1});
    EXPECT_NE(
        Fetch(Url("/gallery/favorite?type=client&usertoken=tok&operate=add&favorites=x"), "Post")
            .curlCode,
        CURLE_OK);
    EXPECT_EQ(Folders(), "xml:F101=门窗 F103=家具 F104=x")
        << "the change was made though its reply was lost";
}

} // namespace
} // namespace service
