#include "catalogue/PackageJob.h"

#include "base/TempPath.h"
#include "base/TextConvert.h"
#include "base/TextNumbers.h"
#include "catalogue/GalleryCatalogue.h"
#include "catalogue/InstalledVersions.h"
#include "tests/catalogue/PackageFiles.h"
#include "tests/net/ServiceFixture.h"
#include "tests/net/ZipFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace catalogue {
namespace {
namespace fs = std::filesystem;
using net::test::PostedMessage;
using net::test::ReadFile;
using net::test::WriteFile;
using net::test::ZipEntrySpec;
using service::FaultKind;
using test::Listing;

constexpr char16_t kGallery[] = u"门窗";
constexpr char kGalleryUtf8[] = "门窗";

const Listing kOld = {
    {"木门/", 0}, {"木门/a.dwg", 3}, {"木门/b.dwg", 5}, {"窗/c.dwg", 7}, {"窗/", 0}};
const Listing kNew = {{"木门/", 0}, {"木门/a.dwg", 11}, {"推拉门/", 0}, {"推拉门/d.dwg", 13}};

// The package of a gallery whose folder holds exactly listing (sizes become file lengths).
std::vector<ZipEntrySpec> PackageOf(const Listing& listing, const std::string& top = kGalleryUtf8) {
    std::vector<ZipEntrySpec> entries{{top + "/", "", true}};
    for (const auto& [name, size] : listing)
        entries.push_back({top + "/" + name, std::string(size, 'x'), true});
    return entries;
}

class PackageJobTest : public net::test::ServiceFixture {
protected:
    fs::path Data() const { return m_temp / "Halvorsund"; }
    // What the last job posted.
    std::unique_ptr<net::test::RecordingSink> m_posts =
        std::make_unique<net::test::RecordingSink>();
    fs::path Gallery() const { return Data() / kGalleryUtf8; }

    // Serves the archive made of entries (or raw bytes) at /pkg/<name>.zip; returns its address.
    std::u16string Serve(const std::string& name, const std::vector<ZipEntrySpec>& entries) {
        const fs::path file = m_temp / (name + ".zip");
        net::test::WriteZip(file, entries);
        return ServeBytes(name, ReadFile(file));
    }
    std::u16string ServeBytes(const std::string& name, std::string bytes) {
        m_service.ServeBytes("/pkg/" + name + ".zip", std::move(bytes));
        return Url(u"/pkg/") + Text(name) + u".zip";
    }
    PackageOutcome Run(std::u16string url, std::u16string ver, std::u16string gallery = kGallery) {
        m_posts = std::make_unique<net::test::RecordingSink>();
        return RunPackageJob(m_client, {gallery, std::move(url), std::move(ver), Data()}, *m_posts);
    }
    void InstallOld() {
        ASSERT_EQ(Run(Serve("old", PackageOf(kOld)), u"1"), PackageOutcome::Installed);
        ASSERT_EQ(test::ListFolder(Gallery()), kOld);
    }
    // Only the gallery folder and "version.ini" remain: no package, no temporary download, no
    // set-aside or staging folder.
    void ExpectNoLeftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Data()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected;
        if (fs::exists(Gallery()))
            expected.push_back(kGalleryUtf8);
        if (fs::exists(Data() / "version.ini"))
            expected.push_back("version.ini");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
    // The job's posts: 4 first, 1 with the result last; between them the download's byte counts
    // (wParam 0) rising, then the unpacking's percentages (wParam 100) rising below 100.
    void ExpectJobPosts(intptr_t result, bool unpacked) const {
        const std::vector<PostedMessage> posts = m_posts->Posts();
        ASSERT_GE(posts.size(), 2u);
        EXPECT_EQ(posts.front(), (PostedMessage{net::ProgressMessage, 4, 0}));
        EXPECT_EQ(posts.back(), (PostedMessage{net::ProgressMessage, 1, result}));
        uintptr_t phase = 0;
        intptr_t previous = 0;
        size_t unpacking = 0;
        for (size_t i = 1; i + 1 < posts.size(); ++i) {
            const PostedMessage& post = posts[i];
            ASSERT_EQ(post.message, net::ProgressMessage);
            ASSERT_TRUE(post.wparam == 0 || post.wparam == 100) << post.wparam;
            ASSERT_GE(post.wparam, phase) << "the download's progress comes before the unpacking's";
            if (post.wparam != phase)
                previous = 0;
            phase = post.wparam;
            EXPECT_GE(post.lparam, previous);
            previous = post.lparam;
            if (phase == 100) {
                EXPECT_LT(post.lparam, 100);
                ++unpacking;
            }
        }
        EXPECT_EQ(unpacking > 0, unpacked);
    }
};

TEST_F(PackageJobTest, FirstDownloadFromTheCatalogueInstallsTheGalleryAndItsVersion) {
    ASSERT_TRUE(FetchCatalogue(m_client, m_root, Data()));
    GalleryCatalogue catalogue;
    ASSERT_TRUE(LoadCatalogue(Data(), catalogue));
    const GalleryItem item = catalogue.TypeMap().begin()->second.front();
    const fs::path type = m_service.LibraryFolder() / catalogue.TypeMap().begin()->first.substr(4);
    const fs::path served = type / base::Utf16ToUtf8(item.name);
    ASSERT_TRUE(fs::is_directory(served)) << served;
    fs::remove(Data() / kCatalogueFileName);

    EXPECT_EQ(RunPackageJob(m_client, {item.name, item.url, item.ver, Data()}, *m_posts),
              PackageOutcome::Installed);
    ExpectJobPosts(1, true);
    // The package holds the gallery's sub-folders with their drawings, not the files beside them.
    Listing expected;
    for (const auto& [name, size] : test::ListFolder(served))
        if (name.find('/') != std::string::npos)
            expected[name] = size;
    const fs::path installed = Data() / base::Utf16ToUtf8(item.name);
    EXPECT_EQ(test::ListFolder(installed), expected);
    EXPECT_EQ(InstalledVersion(Data(), item.name), base::LeadingInt32(item.ver));
    EXPECT_FALSE(fs::exists(PackageArchivePath(Data(), item.name)));
    EXPECT_FALSE(fs::exists(StagingPath(Data(), item.name)));
}

TEST_F(PackageJobTest, UpdateReplacesTheFolderAndTheVersion) {
    InstallOld();
    EXPECT_EQ(InstalledVersion(Data(), kGallery), 1);
    EXPECT_EQ(Run(Serve("new", PackageOf(kNew)), u"2"), PackageOutcome::Installed);
    ExpectJobPosts(1, true);
    EXPECT_EQ(test::ListFolder(Gallery()), kNew) << "nothing of the old folder is left";
    EXPECT_EQ(InstalledVersion(Data(), kGallery), 2);
    ExpectNoLeftovers();
}

TEST_F(PackageJobTest, AFailedDownloadKeepsThePreviousFolderAndVersion) {
    struct Case {
        const char* what;
        std::optional<FaultKind> fault; // none: nothing is served there
    };
    const Case cases[] = {
        {"connection dropped mid-body", FaultKind::DropMidBody},
        {"body cut short", FaultKind::Truncate},
        {"server error", FaultKind::Status500},
        {"not found", std::nullopt},
    };
    InstallOld();
    const std::string big(3 * 1024 * 1024, 'p'); // long enough to be cut off mid-way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_service.ClearFaults();
        std::u16string url = Url(u"/pkg/missing.zip");
        if (c.fault) {
            url = ServeBytes("faulty", big);
            m_service.AddFault({"/pkg/faulty", "", "", *c.fault, 0, -1});
        }
        EXPECT_EQ(Run(url, u"2"), PackageOutcome::DownloadFailed);
        ExpectJobPosts(0, false);
        EXPECT_EQ(test::ListFolder(Gallery()), kOld);
        EXPECT_EQ(InstalledVersion(Data(), kGallery), 1);
        ExpectNoLeftovers();
    }
}

TEST_F(PackageJobTest, AnIncompleteExtractionRestoresThePreviousFolderAndVersion) {
    std::vector<ZipEntrySpec> broken = PackageOf(kNew);
    broken.push_back({std::string(kGalleryUtf8) + "/大.dwg", std::string(300000, 'r'), true});
    for (size_t i = 0; i < broken.back().data.size(); ++i) // incompressible, stored as it is
        broken.back().data[i] = static_cast<char>((i * 2654435761u) >> 13);
    const fs::path brokenFile = m_temp / "broken.zip";
    net::test::WriteZip(brokenFile, broken);
    std::string corrupted = ReadFile(brokenFile);
    const std::string whole = corrupted;
    corrupted[corrupted.size() / 2] ^= 0x5A; // inside the big entry's data: its check fails

    std::vector<ZipEntrySpec> escaping = PackageOf(kNew);
    escaping.push_back({"../escaped.dwg", "e", true});

    struct Case {
        const char* what;
        std::string bytes;
        bool unpacks; // the extraction gets past the first entry and reports it
    };
    const fs::path scratch = m_temp / "scratch.zip";
    auto zip = [&](const std::vector<ZipEntrySpec>& entries) {
        net::test::WriteZip(scratch, entries);
        return ReadFile(scratch);
    };
    const Case cases[] = {
        {"not an archive", "this is not a package", false},
        {"cut short", whole.substr(0, whole.size() / 2), false},
        {"an entry's data is damaged", corrupted, true},
        {"an entry would leave the folder", zip(escaping), true},
        {"no folder named after the gallery", zip(PackageOf(kNew, "其他")), true},
        {"the gallery's name is a file", zip({{kGalleryUtf8, "file", true}}), false},
    };
    for (const bool update : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (update ? ", update" : ", first download"));
            fs::remove_all(Data());
            if (update)
                InstallOld();
            EXPECT_EQ(Run(ServeBytes("bad", c.bytes), u"2"), PackageOutcome::UnpackFailed);
            ExpectJobPosts(0, c.unpacks);
            if (update)
                EXPECT_EQ(test::ListFolder(Gallery()), kOld);
            else
                EXPECT_FALSE(fs::exists(Gallery()));
            EXPECT_EQ(InstalledVersion(Data(), kGallery), update ? 1 : 0);
            ExpectNoLeftovers();
            EXPECT_FALSE(fs::exists(m_temp / "escaped.dwg"));
        }
    }
}

TEST_F(PackageJobTest, AnUnsafeNameOrNoAddressFailsWithoutARequest) {
    const std::u16string url = Serve("new", PackageOf(kNew));
    struct Case {
        std::u16string gallery;
        std::u16string url;
    };
    const Case cases[] = {
        {u"", url},
        {u".", url},
        {u"..", url},
        {u"../门窗", url},
        {u"a/b", url},
        {u"a\\b", url},
        {std::u16string(u"a\0b", 3), url},
        {kGallery, u""},
    };
    m_service.ClearRequests();
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.url, u"2", c.gallery), PackageOutcome::DownloadFailed);
        EXPECT_EQ(m_posts->Posts(), (std::vector<PostedMessage>{{net::ProgressMessage, 4, 0},
                                                                {net::ProgressMessage, 1, 0}}));
    }
    EXPECT_TRUE(m_service.Requests().empty());
    EXPECT_FALSE(fs::exists(Data()));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.Path()), {}), 2)
        << "only the service's folder and the served package";
}

TEST_F(PackageJobTest, ALeftoverSetAsideFolderIsClearedOrPutBackBeforeTheJob) {
    const std::u16string good = Serve("new", PackageOf(kNew));
    const std::u16string bad = ServeBytes("bad", "not an archive");
    // A stale set-aside folder beside a whole gallery goes before the job sets the gallery aside.
    test::MakeFolder(Data() / kGalleryUtf8, kOld);
    test::MakeFolder(SetAsidePath(Data(), kGallery), {{"stale.dwg", 1}});
    EXPECT_EQ(Run(good, u"2"), PackageOutcome::Installed);
    EXPECT_EQ(test::ListFolder(Gallery()), kNew);
    ExpectNoLeftovers();
    // A set-aside folder without a gallery in its place is put back first, so a failing job
    // cannot lose it.
    fs::remove_all(Data());
    test::MakeFolder(SetAsidePath(Data(), kGallery), kOld);
    EXPECT_EQ(Run(bad, u"2"), PackageOutcome::UnpackFailed);
    EXPECT_EQ(test::ListFolder(Gallery()), kOld);
    ExpectNoLeftovers();
}

// What a start finds after a job died at each moment, and what it makes of it.
TEST(RecoverInterruptedPackagesTest, EachLeftoverStateBecomesAWholeFolder) {
    enum class Content { None, Old, PartOld, New, PartNew, Other };
    struct Case {
        const char* moment;
        bool staging;         // the job's staging folder is there
        Content stagedFolder; // what it holds under the gallery's name
        Content gallery;
        Content aside;
        Content expected;      // the gallery folder afterwards
        Content expectedAside; // the set-aside folder afterwards
    };
    using enum Content;
    const Case cases[] = {
        {"unpacking a first download", true, PartNew, None, None, None, None},
        {"unpacking an update", true, PartNew, Old, None, Old, None},
        {"unpacked, not yet swapped", true, New, Old, None, Old, None},
        {"old folder set aside, new not yet in", true, New, None, Old, Old, None},
        {"new folder in, old one not yet deleted", true, None, New, Old, New, None},
        {"deleting the old folder", true, None, New, PartOld, New, None},
        {"deleting the staging folder", true, None, New, None, New, None},
        {"a set-aside folder of no job beside a gallery", false, None, Old, Other, Old, Other},
        {"a set-aside folder of no job alone", false, None, None, Old, Old, None},
    };
    const std::map<Content, Listing> contents = {
        {Old, kOld},
        {PartOld, {{"窗/", 0}, {"窗/c.dwg", 7}}},
        {New, kNew},
        {PartNew, {{"木门/", 0}, {"木门/a.dwg", 4}}},
        {Other, {{"别的/", 0}, {"别的/e.dwg", 2}}},
    };
    const Listing neighbour = {{"床/", 0}, {"床/f.dwg", 9}};
    net::test::TempFolder temp;
    const fs::path data = temp / "Halvorsund";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        fs::remove_all(data);
        fs::create_directories(data);
        test::MakeFolder(data / "家具", neighbour);
        test::MakeFolder(data / ".家具_tempNew2", neighbour);
        if (c.staging)
            fs::create_directories(StagingPath(data, kGallery));
        if (c.stagedFolder != None)
            test::MakeFolder(StagingPath(data, kGallery) / kGalleryUtf8,
                             contents.at(c.stagedFolder));
        if (c.gallery != None)
            test::MakeFolder(data / kGalleryUtf8, contents.at(c.gallery));
        if (c.aside != None)
            test::MakeFolder(SetAsidePath(data, kGallery), contents.at(c.aside));

        RecoverInterruptedPackages(data);

        EXPECT_EQ(fs::exists(data / kGalleryUtf8), c.expected != None);
        if (c.expected != None)
            EXPECT_EQ(test::ListFolder(data / kGalleryUtf8), contents.at(c.expected));
        EXPECT_EQ(fs::exists(SetAsidePath(data, kGallery)), c.expectedAside != None);
        if (c.expectedAside != None)
            EXPECT_EQ(test::ListFolder(SetAsidePath(data, kGallery)), contents.at(c.expectedAside));
        EXPECT_FALSE(fs::exists(StagingPath(data, kGallery)));
        EXPECT_EQ(test::ListFolder(data / "家具"), neighbour) << "other galleries are untouched";
        EXPECT_TRUE(fs::exists(data / ".家具_tempNew2")) << "not a staging folder's name";
    }
}

TEST(RecoverInterruptedPackagesTest, TemporaryFilesOfKilledDownloadsGo) {
    net::test::TempFolder temp;
    const std::pair<const char*, bool> files[] = {
        {".门窗.zip.0123456789abcdef", false},
        {".a.zip.ABCDEF0123456789", true},    // the download layer writes lower-case digits only
        {".门窗.zip.0123456789abcdeg", true}, // not sixteen hexadecimal digits
        {".门窗.zip.0123456789abcde", true},
        {"门窗.zip.0123456789abcdef", true},  // not hidden
        {".门窗.xml.0123456789abcdef", true}, // not a package
        {"门窗.zip", true},
    };
    for (const auto& [name, stays] : files)
        WriteFile(temp / "data" / name, "x");
    // The name the download layer really gives the package's temporary file.
    const fs::path transfer = base::TempPathBeside(PackageArchivePath(temp / "data", u"门窗"));
    WriteFile(transfer, "x");
    RecoverInterruptedPackages(temp / "data");
    for (const auto& [name, stays] : files)
        EXPECT_EQ(fs::exists(temp / "data" / name), stays) << name;
    EXPECT_FALSE(fs::exists(transfer)) << transfer;
}

TEST(RecoverInterruptedPackagesTest, AMissingDataFolderIsNoError) {
    net::test::TempFolder temp;
    RecoverInterruptedPackages(temp / "none");
    EXPECT_FALSE(fs::exists(temp / "none"));
}

} // namespace
} // namespace catalogue
