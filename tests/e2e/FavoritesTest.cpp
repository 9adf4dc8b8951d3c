#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/Scale.h"
#include "base/TextConvert.h"
#include "platform/Image.h"
#include "tests/e2e/FavoritesPictures.h"
#include "tests/service/DwgProbe.h"
#include "tests/service/HttpProbe.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/HostRun.h"
#include "tools/service/SampleLibrary.h"
#include "tools/service/UrlText.h"
#include "xml/XmlDoc.h"

// The favorites row as a signed-in user meets it, on a private X server with real pointer input,
// against the reference service as a process: the host signs the user in, a click on "我的收藏"
// lists the user's folders as buttons and opens the first, the drawings it shows arrive in the
// mirror folder with their thumbnails, and a double click inserts the mirror's drawing into the
// host; the host's request 412 opens another folder by its path.
namespace {

using namespace e2e;
namespace fs = std::filesystem;
namespace probe = service::testing;

// A folder of the user's on the service, with drawings of the sample library.
struct SeedFolder {
    std::string name;
    int drawings;
};
const std::vector<SeedFolder> kFolders = {{"门窗", 3}, {"卫浴", 2}, {"灯具", 4}};

// The file name of a folder's drawing i.
std::string DrawingName(const SeedFolder& folder, int i) {
    return folder.name + "-" + std::to_string(i + 1) + ".dwg";
}

// The sample serial of a folder's drawing i: serials run on over the folders, so every drawing
// has a preview of its own.
int Serial(size_t folder, int i) {
    int serial = i;
    for (size_t f = 0; f < folder; ++f)
        serial += kFolders[f].drawings;
    return serial;
}

// Gives the user the folders with their drawings through the service's own calls, as a client
// would: a folder is added by name, each drawing uploaded into it. A failure is reported to the
// test, which stops.
void SeedFavorites(const ServiceProcess& service) {
    const std::string calls = service.Root() + "/gallery/";
    for (size_t f = 0; f < kFolders.size(); ++f) {
        const SeedFolder& folder = kFolders[f];
        const probe::Reply added =
            probe::Fetch(calls + "favorite?type=client&usertoken=" + kToken +
                             "&operate=add&favorites=" + service::PercentEncode(folder.name),
                         "POST");
        const std::string id = FolderId(added.body, folder.name);
        ASSERT_FALSE(id.empty()) << folder.name << ": " << added.body;
        for (int i = 0; i < folder.drawings; ++i) {
            const probe::Reply collected = probe::Upload(
                calls + "dwg_collectu?usertoken=" + kToken + "&favorites_id=" + id + "&force=0",
                DrawingName(folder, i), service::SampleDrawing(Serial(f, i)));
            ASSERT_EQ(collected.body, "1") << DrawingName(folder, i);
        }
    }
}

// The favorites row with folder `open` of the seeded ones shown: row 1 selected, a button per
// folder with the open one underlined, a preview in each of the folder's tiles and none after.
bool ShowsFavoritesRow(const platform::Image& window, float s, size_t open) {
    if (SelectedRow(window, s) != 1 ||
        FolderButtonsShown(window, s) != static_cast<int>(kFolders.size()) ||
        OpenFolderButton(window, s) != static_cast<int>(open))
        return false;
    for (int i = 0; i < kFolders[open].drawings; ++i)
        if (!ShowsPreview(window, s, i))
            return false;
    return !ShowsPreview(window, s, kFolders[open].drawings);
}

// One run of the host simulator starting Velmora on a gallery at a Rate, with the user's
// favorites on the service.
class FavoritesRun : public HostRun {
public:
    FavoritesRun(const ServiceProcess& service, int rate) : HostRun(service.Root(), rate) {}

    // Starts Velmora and waits until the start gallery is chosen in row 2 of the category list,
    // captured as name. Its row switch may still be waiting then, but a row chosen afterwards
    // takes the switch's place; a start gallery chosen after the click would take the window
    // away from the favorites row.
    bool Start(const std::string& name) {
        const auto chosen = [this](const platform::Image& window) {
            return SelectedRow(window, Scale()) == 2;
        };
        return HostRun::Start(kGallery) && !Picture(name, chosen).IsNull();
    }

    // The host signs the user in (WM_COPYDATA 416 "<id>&^&<token>"); true once Velmora reports
    // the user.
    bool SignIn() {
        Host().WriteLine(std::string("copydata 416 ") + kUserId + "&^&" + kToken);
        return Host().WaitForLine(std::string("user id ") + kUserId + ",", kLineTimeout);
    }

    // Clicks the middle of "我的收藏", row 1 of the category list.
    bool ClickFavoritesRow() { return Click({60, 76 + 29 + 14}); }

    // The host's request 412 with the favorites path of a folder.
    bool OpenFromHost(const std::string& folder) {
        return Host().WriteLine("copydata 412 /我的收藏/" + folder);
    }

    // Captures the window as name until it shows the favorites row with folder `open`.
    platform::Image AwaitRow(const std::string& name, size_t open) {
        const auto shown = [this, open](const platform::Image& window) {
            return ShowsFavoritesRow(window, Scale(), open);
        };
        return Picture(name, shown);
    }

    // Double-clicks the middle of the first tile's picture; the host's 1128 line, or "".
    std::string ActivateFirstTile() {
        const size_t from = Host().Output().size();
        const platform::Rect picture = TilePicture(0);
        if (!DoubleClick({(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2}))
            return {};
        return AwaitLineFrom(Host(), "1128 wparam=", from, 10s);
    }

    fs::path Mirror(const std::string& folder) const {
        return DataFolder() / (std::string(kUserId) + "_收藏") / folder;
    }

    // Waits until every drawing of folder f is in its mirror folder with the bytes the service
    // holds; the names of those still missing or different (none when all arrived).
    std::vector<std::string> AwaitDrawings(size_t f) {
        const auto deadline = std::chrono::steady_clock::now() + kLineTimeout;
        for (;;) {
            std::vector<std::string> missing;
            for (int i = 0; i < kFolders[f].drawings; ++i) {
                const std::string name = DrawingName(kFolders[f], i);
                if (probe::ReadBytes(Mirror(kFolders[f].name) / name) !=
                    service::SampleDrawing(Serial(f, i)))
                    missing.push_back(name);
            }
            if (missing.empty() || std::chrono::steady_clock::now() >= deadline)
                return missing;
            std::this_thread::sleep_for(100ms);
        }
    }
};

std::string RateName(const ::testing::TestParamInfo<int>& info) {
    return "Rate" + std::to_string(info.param);
}

class FavoritesRowTest : public ::testing::TestWithParam<int> {};

// The click on "我的收藏" lists the three folders as buttons and opens the first: its drawings
// arrive in the mirror and show their previews, the other folders' drawings stay on the service,
// and a double click inserts the mirror's drawing into the host. The row's picture stays in the
// build folder.
TEST_P(FavoritesRowTest, AClickShowsTheFoldersAndTheFirstFoldersDrawings) {
    const int rate = GetParam();
    const std::string suffix = "-rate-" + std::to_string(rate) + ".png";
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    ASSERT_NO_FATAL_FAILURE(SeedFavorites(service));
    FavoritesRun run(service, rate);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.Start("favorites-start" + suffix)) << run.Output();
    ASSERT_TRUE(run.SignIn()) << run.Output();

    ASSERT_TRUE(run.ClickFavoritesRow());
    EXPECT_EQ(run.AwaitDrawings(0), std::vector<std::string>{}) << run.Output();
    EXPECT_FALSE(run.AwaitRow("favorites-row" + suffix, 0).IsNull())
        << "no favorites row with three folder buttons, the first open, and three previews\n"
        << run.Output();
    EXPECT_EQ(DrawingsIn(run.Mirror(kFolders[1].name)), std::vector<std::string>{});
    EXPECT_EQ(DrawingsIn(run.Mirror(kFolders[2].name)), std::vector<std::string>{});

    const std::string insert = run.ActivateFirstTile();
    ASSERT_FALSE(insert.empty()) << run.Output();
    EXPECT_EQ(HostField(insert, "wparam"), std::to_string(run.Window()));
    EXPECT_EQ(HostField(insert, "code"), "9");
    EXPECT_EQ(HostField(insert, "text"),
              (run.Mirror(kFolders[0].name) / DrawingName(kFolders[0], 0)).native());
    EXPECT_EQ(FavoritesReports(run.Output()), std::vector<std::string>{});
    ASSERT_TRUE(run.End()) << run.Output();
}

INSTANTIATE_TEST_SUITE_P(EachRate, FavoritesRowTest, ::testing::Values(1, 2), RateName);

// The host's request 412 with the second folder's path, while the start gallery is shown,
// switches to the favorites row with that folder open and downloads its drawings.
TEST(FavoritesHostTest, TheHostOpensTheSecondFolderByItsPath) {
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    ASSERT_NO_FATAL_FAILURE(SeedFavorites(service));
    FavoritesRun run(service, 1);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.Start("favorites-host-start.png")) << run.Output();
    ASSERT_TRUE(run.SignIn()) << run.Output();

    ASSERT_TRUE(run.OpenFromHost(kFolders[1].name));
    EXPECT_EQ(run.AwaitDrawings(1), std::vector<std::string>{}) << run.Output();
    EXPECT_FALSE(run.AwaitRow("favorites-host-folder.png", 1).IsNull())
        << "no favorites row with the second folder open and its two previews\n"
        << run.Output();
    EXPECT_EQ(DrawingsIn(run.Mirror(kFolders[0].name)), std::vector<std::string>{});
    EXPECT_EQ(FavoritesReports(run.Output()), std::vector<std::string>{});
    ASSERT_TRUE(run.End()) << run.Output();
}

// An old collection kept only on disk: two folders, one drawing lying a folder deeper.
struct OldDrawing {
    std::string path; // below the data folder's "我的收藏"
    int serial;
};
const std::vector<OldDrawing> kOldCollection = {
    {"门窗/门-1.dwg", 11}, {"门窗/门-2.dwg", 12}, {"卫浴/台盆/台盆-1.dwg", 13}};

void WriteOldCollection(const fs::path& dataFolder) {
    for (const OldDrawing& drawing : kOldCollection) {
        const fs::path path = dataFolder / "我的收藏" / fs::path(drawing.path);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << service::SampleDrawing(drawing.serial);
    }
}

// The drawings of the old collection that are missing or changed on disk.
std::vector<std::string> OldCollectionChanges(const fs::path& dataFolder) {
    std::vector<std::string> changed;
    for (const OldDrawing& drawing : kOldCollection)
        if (probe::ReadBytes(dataFolder / "我的收藏" / fs::path(drawing.path)) !=
            service::SampleDrawing(drawing.serial))
            changed.push_back(drawing.path);
    return changed;
}

// Whether "NewInfo.ini" holds the question of the old collection as settled (TIP=1).
bool OldCollectionSettled(const fs::path& dataFolder) {
    return probe::ReadBytes(dataFolder / "NewInfo.ini").find("TIP=1") != std::string::npos;
}

// The service's answer to the user's folder list ("empty" while the user has none).
std::string ServiceFolders(const ServiceProcess& service) {
    return probe::Fetch(service.Root() + "/gallery/get_u_collect?type=client&usertoken=" + kToken +
                            "&kind=dwg",
                        "POST")
        .body;
}

// How many drawings the service holds in all the user's folders.
int ServiceDrawings(const ServiceProcess& service) {
    xml::XmlDoc doc;
    if (!doc.SetText(base::Utf8ToUtf16(ServiceFolders(service))) || !doc.FindElement(u"root"))
        return 0;
    doc.EnterElement();
    int drawings = 0;
    while (doc.FindElement(u"favorites")) {
        const std::string blocks =
            probe::Fetch(
                service.Root() + "/gallery/favorite_dwgs?type=client&usertoken=" + kToken +
                    "&favorites_id=" + base::Utf16ToUtf8(doc.GetAttribute(u"favorites_id")),
                "POST")
                .body;
        for (size_t at = 0; (at = blocks.find("<dwg ", at)) != std::string::npos; ++at)
            ++drawings;
    }
    return drawings;
}

// The favorites row with its status and "重试" (364,265 to 434,289, blue) and neither "替换" nor
// "不替换" beside it: a failed load or move.
bool ShowsRetry(const platform::Image& window, float s) {
    const float button = 70 * 24 * s * s;
    return SelectedRow(window, s) == 1 &&
           CountPixels(window, s, {364, 265, 434, 289}, IsAccent) > button / 2 &&
           CountPixels(window, s, {324, 265, 360, 289}, IsAccent) == 0 &&
           CountPixels(window, s, {438, 265, 484, 289}, IsAccent) == 0;
}

class FavoritesMoveTest : public ::testing::TestWithParam<int> {};

// An old collection and an account without favorites: the click on "我的收藏" moves the
// collection to the service at once, the row lists its folders (the one that holds a folder,
// too), the question is settled in "NewInfo.ini", and the collection stays on disk.
TEST_P(FavoritesMoveTest, AnOldCollectionMovesToAnEmptyAccount) {
    const int rate = GetParam();
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    FavoritesRun run(service, rate);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    WriteOldCollection(run.DataFolder());
    ASSERT_TRUE(run.Start("favorites-move-start-rate-" + std::to_string(rate) + ".png"))
        << run.Output();
    ASSERT_TRUE(run.SignIn()) << run.Output();

    ASSERT_TRUE(run.ClickFavoritesRow());
    const auto moved = [&run](const platform::Image& window) {
        return SelectedRow(window, run.Scale()) == 1 &&
               FolderButtonsShown(window, run.Scale()) == 3;
    };
    EXPECT_FALSE(
        run.Picture("favorites-moved-rate-" + std::to_string(rate) + ".png", moved).IsNull())
        << "no favorites row with the old collection's three folders\n"
        << run.Output();
    const std::string folders = ServiceFolders(service);
    for (const char* name : {"门窗", "卫浴", "台盆"})
        EXPECT_NE(folders.find(name), std::string::npos) << name << " not on the service\n"
                                                         << folders;
    EXPECT_EQ(ServiceDrawings(service), static_cast<int>(kOldCollection.size()));
    EXPECT_TRUE(OldCollectionSettled(run.DataFolder()));
    EXPECT_EQ(OldCollectionChanges(run.DataFolder()), std::vector<std::string>{});
    ASSERT_TRUE(run.End()) << run.Output();
}

// A failed move as the user meets it: the row shows "同步失败" with "重试" and the collection is
// whole on disk, the question still open. The picture is saved as name. The service is the
// test's, with the fault it puts on the upload.
void ExpectAFailedMove(FavoritesRun& run, const std::string& name) {
    WriteOldCollection(run.DataFolder());
    ASSERT_TRUE(run.Start("favorites-move-start-" + name)) << run.Output();
    ASSERT_TRUE(run.SignIn()) << run.Output();
    ASSERT_TRUE(run.ClickFavoritesRow());
    const auto failed = [&run](const platform::Image& window) {
        return ShowsRetry(window, run.Scale());
    };
    EXPECT_FALSE(run.Picture("favorites-sync-failed-" + name, failed).IsNull())
        << "no failed move with 重试 in the favorites row\n"
        << run.Output();
    EXPECT_EQ(OldCollectionChanges(run.DataFolder()), std::vector<std::string>{});
    EXPECT_FALSE(OldCollectionSettled(run.DataFolder()));
    ASSERT_TRUE(run.End()) << run.Output();
}

// The service refuses the upload of the collection (status 500): the move fails, and the
// service holds none of the drawings, only the folders it was told of.
TEST_P(FavoritesMoveTest, ARefusedUploadLeavesTheCollectionAndShowsTheFailure) {
    const int rate = GetParam();
    ServiceProcess service({"--fault", "500:/gallery/lfupload"});
    ASSERT_GT(service.Port(), 0) << service.Output();
    FavoritesRun run(service, rate);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_NO_FATAL_FAILURE(ExpectAFailedMove(run, "rate-" + std::to_string(rate) + ".png"));
    EXPECT_EQ(ServiceDrawings(service), 0);
}

// The service takes the collection in but its reply is dropped on the way: the move is judged by
// the reply it never got and fails as well; the collection stays where it was, so a retry can
// move it again.
TEST(FavoritesMoveReplyTest, ADroppedReplyCountsAsAFailedMove) {
    ServiceProcess service({"--fault", "drop:/gallery/lfupload"});
    ASSERT_GT(service.Port(), 0) << service.Output();
    FavoritesRun run(service, 1);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_NO_FATAL_FAILURE(ExpectAFailedMove(run, "dropped.png"));
}

INSTANTIATE_TEST_SUITE_P(EachRate, FavoritesMoveTest, ::testing::Values(1, 2), RateName);

// A signed-in user without folders: the service makes "收藏夹1", which the row shows as its one
// button over the empty folder's notice.
TEST_P(FavoritesRowTest, AnEmptyAccountShowsTheDefaultFolder) {
    const int rate = GetParam();
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    FavoritesRun run(service, rate);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.Start("favorites-start-rate-" + std::to_string(rate) + ".png")) << run.Output();
    ASSERT_TRUE(run.SignIn()) << run.Output();

    ASSERT_TRUE(run.ClickFavoritesRow());
    const auto empty = [&run](const platform::Image& window) {
        return SelectedRow(window, run.Scale()) == 1 &&
               FolderButtonsShown(window, run.Scale()) == 1 &&
               !ShowsPreview(window, run.Scale(), 0);
    };
    EXPECT_FALSE(
        run.Picture("favorites-empty-rate-" + std::to_string(rate) + ".png", empty).IsNull())
        << "no favorites row with one folder button and no blocks\n"
        << run.Output();
    EXPECT_NE(ServiceFolders(service).find("收藏夹1"), std::string::npos);
    EXPECT_EQ(FavoritesReports(run.Output()), std::vector<std::string>{});
    ASSERT_TRUE(run.End()) << run.Output();
}

} // namespace
