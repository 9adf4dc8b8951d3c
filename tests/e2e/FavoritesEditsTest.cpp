#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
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

// The user's edits of the favorites as they meet them, on a private X server with real pointer
// and key input, against the reference service as a process: a gallery block collected through
// its context menu and the collect dialog, a new folder, a folder renamed by a double click, a
// block moved through its menu and the move dialog, the selected block deleted with "删除图块",
// and "分享收藏". After each step the service's lists, the mirror on disk and the window's
// picture must agree; against a service that refuses every change, each step shows its failure
// and nothing changes anywhere. The dialogs' pictures stay in the build folder.
namespace {

using namespace e2e;
namespace fs = std::filesystem;
namespace probe = service::testing;

// The gallery's two blocks on disk, in the order the list shows them.
constexpr char kChair[] = "Chair.DWG";
constexpr char kTable[] = "Table.dwg";
constexpr int kChairSerial = 3, kTableSerial = 4;

// Window sizes in layout units: each dialog is a top-level window of its own size.
constexpr platform::Size kCollectDialog{400, 200}; // the collect and move dialogs
constexpr platform::Size kNameDialog{347, 183};    // the new-folder and rename dialogs
constexpr platform::Size kNotice{347, 183};        // every notice and question
constexpr platform::Size kShareDialog{250, 354};

// The main window's favorites tools.
constexpr platform::Point kNewFolderTool{269, 53};
constexpr platform::Point kDeleteBlockTool{360, 53};
constexpr platform::Point kShareTool{445, 53};

// A folder on the service and the file names of its blocks, in the service's order.
using ServiceFolders = std::vector<std::pair<std::string, std::vector<std::string>>>;

std::string Call(const ServiceProcess& service, const std::string& path, const std::string& query) {
    return probe::Fetch(service.Root() + "/gallery/" + path + "?type=client&usertoken=" + kToken +
                            query,
                        "POST")
        .body;
}

// The user's folders with their blocks, read through the service's own list calls.
ServiceFolders ReadService(const ServiceProcess& service) {
    ServiceFolders folders;
    xml::XmlDoc doc;
    if (!doc.SetText(base::Utf8ToUtf16(Call(service, "get_u_collect", "&kind=dwg"))) ||
        !doc.FindElement(u"root"))
        return folders;
    doc.EnterElement();
    while (doc.FindElement(u"favorites")) {
        const std::string id = base::Utf16ToUtf8(doc.GetAttribute(u"favorites_id"));
        std::vector<std::string> blocks;
        xml::XmlDoc list;
        if (list.SetText(
                base::Utf8ToUtf16(Call(service, "favorite_dwgs", "&favorites_id=" + id))) &&
            list.FindElement(u"root")) {
            list.EnterElement();
            while (list.FindElement(u"dwg"))
                blocks.push_back(base::Utf16ToUtf8(list.GetAttribute(u"filename")));
        }
        folders.emplace_back(base::Utf16ToUtf8(doc.GetAttribute(u"favorites_name")), blocks);
    }
    return folders;
}

// Gives the user the folders through the service's own calls, each block uploaded with the
// bytes of a sample drawing. A failure stops the test.
void Seed(const ServiceProcess& service, const ServiceFolders& folders) {
    for (const auto& [name, blocks] : folders) {
        const std::string id = FolderId(
            Call(service, "favorite", "&operate=add&favorites=" + service::PercentEncode(name)),
            name);
        ASSERT_FALSE(id.empty()) << name;
        for (size_t i = 0; i < blocks.size(); ++i)
            ASSERT_EQ(probe::Upload(service.Root() + "/gallery/dwg_collectu?usertoken=" + kToken +
                                        "&favorites_id=" + id + "&force=0",
                                    blocks[i], service::SampleDrawing(int(i)))
                          .body,
                      "1")
                << blocks[i];
    }
}

// Everything below the mirror's root: folders as "name/" with "", files with the name of the
// sample drawing whose bytes they hold, or their size.
using MirrorState = std::map<std::string, std::string>;

std::string Contents(const std::string& bytes) {
    if (bytes == service::SampleDrawing(kChairSerial))
        return kChair;
    if (bytes == service::SampleDrawing(kTableSerial))
        return kTable;
    for (int serial = 0; serial < 4; ++serial)
        if (bytes == service::SampleDrawing(serial))
            return "sample " + std::to_string(serial);
    return std::to_string(bytes.size()) + " other bytes";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The dark pixels of a dialog's band (layout units) at scale s: its text and icons on white.
int InkIn(const platform::Image& picture, float s, platform::Rect units) {
    return CountPixels(
        picture, s, units, [](platform::Color c) { return c.r + c.g + c.b < 600; });
}

// The accent blue of the share dialog's progress bar and of the accepting buttons.
bool IsBlue(platform::Color c) {
    return c.b > 200 && c.r < 90 && c.g > 90 && c.g < 150;
}

// One run of the host simulator starting Velmora on the gallery, with the user signed in.
class EditsRun : public HostRun {
public:
    EditsRun(const ServiceProcess& service, int rate) : HostRun(service.Root(), rate) {
        WriteFile(DataFolder() / "Show.xml", "<root><item>家具</item></root>");
        WriteFile(DataFolder() / kGallery / "椅子" / kChair, service::SampleDrawing(kChairSerial));
        WriteFile(DataFolder() / kGallery / "椅子" / kTable, service::SampleDrawing(kTableSerial));
    }

    // Starts Velmora on the gallery, waits until its two blocks show, and signs the user in.
    bool StartSignedIn() {
        const auto shown = [this](const platform::Image& window) {
            const float area = 132 * 80 * Scale() * Scale();
            const auto previews = [&](int tile) {
                const int dark = CountPixels(window, Scale(), GalleryTile(tile), IsDark);
                return dark > area / 2 && dark < area * 0.99f;
            };
            return SelectedRow(window, Scale()) == 2 && previews(0) && previews(1);
        };
        if (!HostRun::Start(kGallery) || Picture(Name("gallery"), shown).IsNull())
            return false;
        Host().WriteLine(std::string("copydata 416 ") + kUserId + "&^&" + kToken);
        return Host().WaitForLine(std::string("user id ") + kUserId + ",", kLineTimeout);
    }

    // A picture's file name in the build folder, marked with the Rate.
    std::string Name(const std::string& what) const {
        return "favorites-edits-" + what + "-rate-" + std::to_string(int(Scale())) + ".png";
    }

    fs::path MirrorRoot() const { return DataFolder() / (std::string(kUserId) + "_收藏"); }

    MirrorState Mirror() const {
        MirrorState state;
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(MirrorRoot(), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string relative = fs::relative(it->path(), MirrorRoot()).string();
            state[it->is_directory() ? relative + "/" : relative] =
                it->is_directory() ? "" : Contents(probe::ReadBytes(it->path()));
        }
        return state;
    }

    // Waits until the mirror holds exactly `expected`; the last state seen.
    MirrorState AwaitMirror(const MirrorState& expected) const {
        const auto deadline = std::chrono::steady_clock::now() + kLineTimeout;
        MirrorState seen = Mirror();
        while (seen != expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            seen = Mirror();
        }
        return seen;
    }

    // The window's picture once it shows the favorites row with `buttons` folder buttons, `open`
    // underlined and `tiles` previews in the open folder; null when it never did.
    platform::Image AwaitRow(const std::string& what, int buttons, int open, int tiles) {
        const float s = Scale();
        return Picture(Name(what), [=](const platform::Image& window) {
            if (SelectedRow(window, s) != 1 || FolderButtonsShown(window, s) != buttons ||
                OpenFolderButton(window, s) != open || ShowsPreview(window, s, tiles))
                return false;
            for (int i = 0; i < tiles; ++i)
                if (!ShowsPreview(window, s, i))
                    return false;
            return true;
        });
    }

    // A gallery row has no favorites tools: its tiles' pictures stand 38 units higher.
    static platform::Rect GalleryTile(int tile) {
        platform::Rect picture = TilePicture(tile);
        picture.top -= 38;
        picture.bottom -= 38;
        return picture;
    }
    static platform::Point Middle(platform::Rect r) {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    platform::Point TileMiddle(int tile) const {
        const platform::Rect picture = TilePicture(tile);
        return {(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
    }
    platform::Point FolderMiddle(int button) const {
        const platform::Rect place = FolderButton(button);
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2 - 2};
    }

    // A right click on the main window at a place in layout units.
    bool RightClick(platform::Point units) {
        const auto place = WindowPlace(Display(), Window());
        return place && Send({"click", std::to_string(place->left + Px(units.x)),
                              std::to_string(place->top + Px(units.y)), "3"});
    }

    // Keys in order, on the window with the focus: "Down", "Return", or letters to type.
    bool Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> arguments{"key"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        return Send(arguments);
    }

    // A right click at a tile's middle and the entry `entry` (0 the first) of the menu's
    // `entries` chosen with the keys. The menu opens under the pointer, which may make its
    // first entry active or none; Up from either, `entries - entry` times, lands on the entry.
    bool ChooseFromMenu(platform::Point tile, int entry, int entries) {
        // A press the window takes before the list under it is ready opens nothing: the user
        // presses again, as this does (a menu that did open is first closed by Escape).
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            if (attempt > 0 && !Keys({"Escape"}))
                return false;
            opened = OpenPopup([&] { return RightClick(tile); }, 5s);
        }
        if (!opened)
            return false;
        std::vector<std::string> keys(size_t(entries - entry), "Up");
        keys.push_back("Return");
        return Keys(keys);
    }

    // The dialog of this size in layout units, once mapped.
    std::optional<TopWindow> AwaitDialog(platform::Size units) {
        return AwaitWindowOfSize(Display(), Px(units.cx), Px(units.cy));
    }
    bool AwaitDialogGone(platform::Size units) {
        return AwaitNoWindowOfSize(Display(), Px(units.cx), Px(units.cy));
    }

    // A click inside a dialog at a place in its layout units.
    bool ClickIn(const TopWindow& dialog, platform::Point units) {
        return Send({"click", std::to_string(dialog.x + Px(units.x)),
                     std::to_string(dialog.y + Px(units.y))});
    }
    // Moves the pointer into a dialog, so that a typed key reaches it whoever has the focus.
    bool PointInto(const TopWindow& dialog) {
        return Send({"move", std::to_string(dialog.x + dialog.width / 2),
                     std::to_string(dialog.y + dialog.height / 2)});
    }

    // The dialog's picture in the build folder once seen() holds for it; null on time-out.
    platform::Image Shot(
        const TopWindow& dialog, const std::string& what,
        const std::function<bool(const platform::Image&)>& seen = [](const platform::Image&) {
            return true;
        }) {
        return AwaitPicture(Display(), dialog.id, BuildFolder() / Name(what), seen);
    }

    // Opens the collect dialog's folder list and picks item `item` with the keys. The folder
    // box follows the header's measured width, so it is found by its grey triangle.
    bool PickFolder(const TopWindow& dialog, int item) {
        const platform::Image picture = Capture(Display(), dialog.id, BuildFolder() / Name("tmp"));
        std::optional<int> triangle;
        for (int x = picture.Width() - 1; x > 0 && !triangle; --x)
            for (int y = Px(104); y < Px(120) && !triangle; ++y) {
                const platform::Color c = picture.Pixel(x, y);
                if (std::abs(c.r - 136) < 12 && std::abs(c.g - 136) < 12 &&
                    std::abs(c.b - 136) < 12)
                    triangle = x;
            }
        fs::remove(BuildFolder() / Name("tmp"));
        if (!triangle || !OpenPopup([&] {
                return Send({"click", std::to_string(dialog.x + *triangle - Px(4)),
                             std::to_string(dialog.y + Px(112))});
            }))
            return false;
        std::vector<std::string> keys(size_t(item), "Down");
        keys.push_back("Return");
        return Keys(keys);
    }

    // Waits for Velmora's report of a failed call to the service, after offset `from`.
    bool AwaitFailure(const std::string& call, size_t from) {
        return !AwaitLineFrom(Host(), "quorvantel: favorites: " + call + " failed", from).empty();
    }

    int Px(int units) const { return base::ScaledUnits(Scale(), units); }

private:
    bool Send(const std::vector<std::string>& arguments) {
        while (Host().ReadAvailable()) {
        }
        return Input(Display(), arguments);
    }
    // A pop-up (a menu or a drop-down list) maps a top-level window of its own; it may roll out
    // through a growing picture first, and takes the keyboard once it shows whole. Keys for it
    // wait until a window that was not mapped before is, and the windows stay as they are. A
    // window that goes meanwhile (a tooltip the press took away) does not count against it.
    bool OpenPopup(const std::function<bool()>& open,
                   std::chrono::milliseconds timeout = kScreenTimeout) {
        std::set<std::uint32_t> before;
        for (const TopWindow& window : MappedTopWindows(Display()))
            before.insert(window.id);
        if (!open())
            return false;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<std::tuple<std::uint32_t, int, int>> last;
        for (int steady = 0; steady < 4;) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(30ms);
            std::vector<std::tuple<std::uint32_t, int, int>> now;
            bool fresh = false;
            for (const TopWindow& window : MappedTopWindows(Display())) {
                now.emplace_back(window.id, window.width, window.height);
                fresh = fresh || before.count(window.id) == 0;
            }
            steady = fresh && now == last ? steady + 1 : 0;
            last = std::move(now);
        }
        return true;
    }
};

std::string RateName(const ::testing::TestParamInfo<int>& info) {
    return "Rate" + std::to_string(info.param);
}

// The pictures of the share dialog: before sharing, its kind box; after "分享", the progress bar
// (33,232 to 215,239) runs, full once "分享成功" shows, and after a failure "重新分享" is back in
// the share button's place.
bool ShowsKindBox(const platform::Image& d, float s) {
    return InkIn(d, s, {78, 215, 170, 230}) > 40 * s * s;
}
bool ShowsShared(const platform::Image& d, float s) {
    return !ShowsKindBox(d, s) &&
           CountPixels(d, s, {36, 234, 212, 237}, IsBlue) > 170 * 3 * s * s * 0.8f &&
           InkIn(d, s, {0, 190, 250, 226}) > 30 * s * s;
}
bool ShowsShareFailed(const platform::Image& d, float s) {
    return !ShowsKindBox(d, s) && CountPixels(d, s, {36, 234, 212, 237}, IsBlue) < 60 * s * s &&
           CountPixels(d, s, {66, 276, 184, 298}, IsBlue) > 100 * 20 * s * s * 0.6f &&
           InkIn(d, s, {0, 190, 250, 226}) > 30 * s * s;
}

class FavoritesEditsTest : public ::testing::TestWithParam<int> {};

// The whole round of edits with a service that accepts them: after each step the service's lists,
// the mirror and the favorites row agree.
TEST_P(FavoritesEditsTest, EachEditReachesTheServiceTheMirrorAndTheRow) {
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    ASSERT_NO_FATAL_FAILURE(Seed(service, {{"门窗", {}}, {"卫浴", {}}}));
    EditsRun run(service, GetParam());
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.StartSignedIn()) << run.Output();
    const std::string chair = kChair;

    // "收藏图块" on the first gallery block, into the second folder; "查看收藏" opens it.
    ASSERT_TRUE(run.ChooseFromMenu(EditsRun::Middle(EditsRun::GalleryTile(0)), 0, 1))
        << run.Output();
    std::optional<TopWindow> collect = run.AwaitDialog(kCollectDialog);
    ASSERT_TRUE(collect) << run.Output();
    run.Shot(*collect, "collect");
    ASSERT_TRUE(run.PickFolder(*collect, 1));
    ASSERT_TRUE(run.ClickIn(*collect, {145, 167}));
    std::optional<TopWindow> notice = run.AwaitDialog(kNotice);
    ASSERT_TRUE(notice) << run.Output();
    run.Shot(*notice, "collected");
    ASSERT_TRUE(run.ClickIn(*notice, {114, 150})); // "查看收藏"
    EXPECT_FALSE(run.AwaitRow("collected-row", 2, 1, 1).IsNull()) << run.Output();
    EXPECT_EQ(ReadService(service), (ServiceFolders{{"门窗", {}}, {"卫浴", {"chair.dwg"}}}));
    EXPECT_EQ(run.AwaitMirror({{"门窗/", ""}, {"卫浴/", ""}, {"卫浴/chair.dwg", chair}}),
              (MirrorState{{"门窗/", ""}, {"卫浴/", ""}, {"卫浴/chair.dwg", chair}}));

    // "新建文件夹" with a typed name: the new folder is made and opened, empty.
    ASSERT_TRUE(run.Click(kNewFolderTool));
    std::optional<TopWindow> newFolder = run.AwaitDialog(kNameDialog);
    ASSERT_TRUE(newFolder) << run.Output();
    run.Shot(*newFolder, "new-folder");
    ASSERT_TRUE(run.PointInto(*newFolder));
    ASSERT_TRUE(run.Keys({"L", "a", "m", "p", "s", "Return"}));
    EXPECT_FALSE(run.AwaitRow("new-folder-row", 3, 2, 0).IsNull()) << run.Output();
    EXPECT_EQ(ReadService(service),
              (ServiceFolders{{"门窗", {}}, {"卫浴", {"chair.dwg"}}, {"Lamps", {}}}));
    const MirrorState withLamps{
        {"门窗/", ""}, {"卫浴/", ""}, {"卫浴/chair.dwg", chair}, {"Lamps/", ""}};
    EXPECT_EQ(run.AwaitMirror(withLamps), withLamps);

    // A double click on the second folder's button renames it; its drawing moves along.
    ASSERT_TRUE(run.DoubleClick(run.FolderMiddle(1)));
    std::optional<TopWindow> rename = run.AwaitDialog(kNameDialog);
    ASSERT_TRUE(rename) << run.Output();
    run.Shot(*rename, "rename-folder");
    ASSERT_TRUE(run.PointInto(*rename));
    ASSERT_TRUE(run.Keys({"B", "a", "t", "h", "s", "Return"}));
    EXPECT_FALSE(run.AwaitRow("renamed-row", 3, 1, 1).IsNull()) << run.Output();
    EXPECT_EQ(ReadService(service),
              (ServiceFolders{{"门窗", {}}, {"Baths", {"chair.dwg"}}, {"Lamps", {}}}));
    const MirrorState renamed{
        {"门窗/", ""}, {"Baths/", ""}, {"Baths/chair.dwg", chair}, {"Lamps/", ""}};
    EXPECT_EQ(run.AwaitMirror(renamed), renamed);

    // "移动" in the block's menu, to the first folder offered (门窗): the renamed folder is listed
    // again without the block, and its drawing goes from the mirror.
    ASSERT_TRUE(run.ChooseFromMenu(run.TileMiddle(0), 2, 3)) << run.Output();
    std::optional<TopWindow> move = run.AwaitDialog(kCollectDialog);
    ASSERT_TRUE(move) << run.Output();
    run.Shot(*move, "move");
    ASSERT_TRUE(run.ClickIn(*move, {145, 167}));
    EXPECT_FALSE(run.AwaitRow("moved-row", 3, 1, 0).IsNull()) << run.Output();
    EXPECT_EQ(ReadService(service),
              (ServiceFolders{{"门窗", {"chair.dwg"}}, {"Baths", {}}, {"Lamps", {}}}));
    const MirrorState moved{{"门窗/", ""}, {"Baths/", ""}, {"Lamps/", ""}};
    EXPECT_EQ(run.AwaitMirror(moved), moved);

    // The first folder shows the moved block, downloaded; "删除图块" deletes it once selected.
    ASSERT_TRUE(run.Click(run.FolderMiddle(0)));
    EXPECT_FALSE(run.AwaitRow("target-row", 3, 0, 1).IsNull()) << run.Output();
    const MirrorState target{
        {"门窗/", ""}, {"门窗/chair.dwg", chair}, {"Baths/", ""}, {"Lamps/", ""}};
    EXPECT_EQ(run.AwaitMirror(target), target);
    ASSERT_TRUE(run.Click(run.TileMiddle(0)));
    ASSERT_TRUE(run.Click(kDeleteBlockTool));
    EXPECT_FALSE(run.AwaitRow("deleted-row", 3, 0, 0).IsNull()) << run.Output();
    EXPECT_EQ(ReadService(service), (ServiceFolders{{"门窗", {}}, {"Baths", {}}, {"Lamps", {}}}));
    EXPECT_EQ(run.AwaitMirror(moved), moved);

    // "分享收藏": "分享" runs the bar and, no sooner than two seconds later, "分享成功" shows.
    ASSERT_TRUE(run.Click(kShareTool));
    std::optional<TopWindow> share = run.AwaitDialog(kShareDialog);
    ASSERT_TRUE(share) << run.Output();
    const float s = run.Scale();
    EXPECT_FALSE(
        run.Shot(*share, "share", [s](const platform::Image& d) { return ShowsKindBox(d, s); })
            .IsNull());
    const auto pressed = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.ClickIn(*share, {125, 287}));
    EXPECT_FALSE(
        run.Shot(*share, "shared", [s](const platform::Image& d) { return ShowsShared(d, s); })
            .IsNull())
        << run.Output();
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, 2s);
    ASSERT_TRUE(run.ClickIn(*share, {125, 321})); // "关闭"
    EXPECT_TRUE(run.AwaitDialogGone(kShareDialog));
    EXPECT_EQ(FavoritesReports(run.Output()), std::vector<std::string>{});
    ASSERT_TRUE(run.End()) << run.Output();
}

INSTANTIATE_TEST_SUITE_P(EachRate, FavoritesEditsTest, ::testing::Values(1, 2), RateName);

// The service's state with its faults cleared for the reading: the block lists share the
// refused folder calls' path.
ServiceFolders ReadPastFaults(ServiceProcess& service) {
    EXPECT_TRUE(service.Faults(false));
    ServiceFolders folders = ReadService(service);
    EXPECT_TRUE(service.Faults(true));
    return folders;
}

// Every change refused with status 500: each step shows its failure (a notice answered, an open
// dialog closed, "重新分享"), and neither the service nor the mirror changes.
TEST(FavoritesRefusedEditsTest, EachRefusedEditShowsItsFailureAndChangesNothing) {
    std::vector<std::string> faults;
    for (const char* path : {"/gallery/dwg_collectu", "/gallery/favorite", "/gallery/cdwgrn",
                             "/gallery/mvff", "/gallery/dwg_collect", "/gallery/sharef"}) {
        faults.push_back("--fault");
        faults.push_back(std::string("500:") + path);
    }
    ServiceProcess service(faults);
    ASSERT_GT(service.Port(), 0) << service.Output();
    ASSERT_TRUE(service.Faults(false));
    const ServiceFolders seeded{{"门窗", {"door.dwg"}}, {"卫浴", {}}};
    ASSERT_NO_FATAL_FAILURE(Seed(service, seeded));
    EditsRun run(service, 1);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.StartSignedIn()) << run.Output();
    // The favorites row loads and downloads the block while the service still answers.
    ASSERT_TRUE(run.Click({60, 76 + 29 + 14}));
    EXPECT_FALSE(run.AwaitRow("refused-row", 2, 0, 1).IsNull()) << run.Output();
    const MirrorState mirror{{"门窗/", ""}, {"门窗/door.dwg", "sample 0"}, {"卫浴/", ""}};
    ASSERT_EQ(run.AwaitMirror(mirror), mirror);
    ASSERT_TRUE(service.Faults(true));

    // "新建文件夹": the dialog stays open after the failed call; "关闭" closes it.
    size_t from = run.Output().size();
    ASSERT_TRUE(run.Click(kNewFolderTool));
    std::optional<TopWindow> dialog = run.AwaitDialog(kNameDialog);
    ASSERT_TRUE(dialog) << run.Output();
    ASSERT_TRUE(run.PointInto(*dialog));
    ASSERT_TRUE(run.Keys({"L", "a", "m", "p", "s", "Return"}));
    EXPECT_TRUE(run.AwaitFailure("AddFolder", from)) << run.Output();
    EXPECT_TRUE(run.AwaitDialog(kNameDialog));
    ASSERT_TRUE(run.ClickIn(*dialog, {230, 150}));
    EXPECT_TRUE(run.AwaitDialogGone(kNameDialog));
    EXPECT_EQ(run.Mirror(), mirror);
    EXPECT_EQ(ReadPastFaults(service), seeded);

    // A double click on the first folder's button: the rename dialog stays open as well.
    from = run.Output().size();
    ASSERT_TRUE(run.DoubleClick(run.FolderMiddle(0)));
    dialog = run.AwaitDialog(kNameDialog);
    ASSERT_TRUE(dialog) << run.Output();
    ASSERT_TRUE(run.PointInto(*dialog));
    ASSERT_TRUE(run.Keys({"D", "o", "o", "r", "s", "Return"}));
    EXPECT_TRUE(run.AwaitFailure("RenameFolder", from)) << run.Output();
    ASSERT_TRUE(run.ClickIn(*dialog, {230, 150}));
    EXPECT_TRUE(run.AwaitDialogGone(kNameDialog));
    EXPECT_EQ(run.Mirror(), mirror);
    EXPECT_EQ(ReadPastFaults(service), seeded);

    // "重命名" in the block's menu: the same.
    from = run.Output().size();
    ASSERT_TRUE(run.ChooseFromMenu(run.TileMiddle(0), 0, 3)) << run.Output();
    dialog = run.AwaitDialog(kNameDialog);
    ASSERT_TRUE(dialog) << run.Output();
    ASSERT_TRUE(run.PointInto(*dialog));
    ASSERT_TRUE(run.Keys({"G", "a", "t", "e", "Return"}));
    EXPECT_TRUE(run.AwaitFailure("RenameBlock", from)) << run.Output();
    ASSERT_TRUE(run.ClickIn(*dialog, {230, 150}));
    EXPECT_TRUE(run.AwaitDialogGone(kNameDialog));
    EXPECT_EQ(run.Mirror(), mirror);
    EXPECT_EQ(ReadPastFaults(service), seeded);

    // "移动": the dialog ends without a message and the block stays.
    from = run.Output().size();
    ASSERT_TRUE(run.ChooseFromMenu(run.TileMiddle(0), 2, 3)) << run.Output();
    dialog = run.AwaitDialog(kCollectDialog);
    ASSERT_TRUE(dialog) << run.Output();
    ASSERT_TRUE(run.ClickIn(*dialog, {145, 167}));
    EXPECT_TRUE(run.AwaitFailure("MoveBlock", from)) << run.Output();
    EXPECT_TRUE(run.AwaitDialogGone(kCollectDialog));
    EXPECT_FALSE(run.AwaitRow("refused-move-row", 2, 0, 1).IsNull()) << run.Output();
    EXPECT_EQ(run.Mirror(), mirror);
    EXPECT_EQ(ReadPastFaults(service), seeded);

    // "删除图块" on the selected block: the notice "删除失败", answered with "确定".
    ASSERT_TRUE(run.Click(run.TileMiddle(0)));
    ASSERT_TRUE(run.Click(kDeleteBlockTool));
    std::optional<TopWindow> notice = run.AwaitDialog(kNotice);
    ASSERT_TRUE(notice) << run.Output();
    run.Shot(*notice, "delete-refused");
    ASSERT_TRUE(run.ClickIn(*notice, {173, 150}));
    EXPECT_TRUE(run.AwaitDialogGone(kNotice));
    EXPECT_FALSE(run.AwaitRow("refused-delete-row", 2, 0, 1).IsNull()) << run.Output();
    EXPECT_EQ(run.Mirror(), mirror);
    EXPECT_EQ(ReadPastFaults(service), seeded);

    // "分享": "分享失败" with "重新分享" in the share button's place; "关闭" ends it.
    ASSERT_TRUE(run.Click(kShareTool));
    std::optional<TopWindow> share = run.AwaitDialog(kShareDialog);
    ASSERT_TRUE(share) << run.Output();
    ASSERT_TRUE(run.ClickIn(*share, {125, 287}));
    EXPECT_FALSE(run.Shot(*share, "share-refused",
                          [](const platform::Image& d) { return ShowsShareFailed(d, 1); })
                     .IsNull())
        << run.Output();
    ASSERT_TRUE(run.ClickIn(*share, {125, 321}));
    EXPECT_TRUE(run.AwaitDialogGone(kShareDialog));

    // "收藏图块" on a gallery block: the network notice, answered, and no success notice.
    ASSERT_TRUE(run.Click({60, 76 + 29 * 2 + 14}));
    const auto gallery = [&run](const platform::Image& window) {
        return SelectedRow(window, 1) == 2;
    };
    ASSERT_FALSE(run.Picture(run.Name("refused-gallery"), gallery).IsNull());
    ASSERT_TRUE(run.ChooseFromMenu(EditsRun::Middle(EditsRun::GalleryTile(0)), 0, 1))
        << run.Output();
    dialog = run.AwaitDialog(kCollectDialog);
    ASSERT_TRUE(dialog) << run.Output();
    ASSERT_TRUE(run.ClickIn(*dialog, {145, 167}));
    notice = run.AwaitDialog(kNotice);
    ASSERT_TRUE(notice) << run.Output();
    run.Shot(*notice, "collect-refused");
    ASSERT_TRUE(run.ClickIn(*notice, {173, 150}));
    EXPECT_TRUE(run.AwaitDialogGone(kNotice));
    EXPECT_TRUE(run.AwaitDialogGone(kCollectDialog));
    EXPECT_EQ(run.Mirror(), mirror);
    EXPECT_EQ(ReadPastFaults(service), seeded);
    ASSERT_TRUE(run.End()) << run.Output();
}

} // namespace
