#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"
#include "catalogue/LibraryTree.h"
#include "platform/Image.h"
#include "tests/support/DesktopRun.h"
#include "tests/support/HostRun.h"

// The main job as a user does it, on a private X server with real pointer input: the host starts
// Velmora on a gallery of the reference service's sample library, "下载图库" brings the package,
// a double click on the first block inserts it into the host, and the host's end message saves
// the recently used list.
namespace {

using namespace e2e;

constexpr char16_t kGallery[] = u"家具";

std::string ReadBytes(const std::filesystem::path& file) {
    std::string bytes;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.append(buffer, n);
        std::fclose(in);
    }
    return bytes;
}

// The status line's result icon: a 14-unit cell of the skin's sprite sheet, drawn at Rate 1 at
// its own size over the status line's background.
struct StatusIcon {
    const char* what;
    platform::Point cell;  // in the sprite sheet
    platform::Point place; // in the window
};
constexpr StatusIcon kFinishedIcon{"download complete", {158, 72}, {676, 432}};
constexpr StatusIcon kFailedIcon{"download failed", {172, 72}, {607, 432}};

// The mean difference per channel between the window and the icon laid over the background
// found left of it.
float IconDifference(const platform::Image& window, const platform::Image& sheet,
                     const StatusIcon& icon, int x0) {
    return SheetCellDifference(window, sheet, icon.cell, {x0, icon.place.y}, 14,
                               window.Pixel(x0 - 3, icon.place.y + 7));
}

// The icon stands at its place, or further left with its text when the text is wider than
// the room before the window's frame.
bool ShowsIcon(const platform::Image& window, const platform::Image& sheet,
               const StatusIcon& icon) {
    for (int x0 = icon.place.x; x0 >= icon.place.x - 80; --x0)
        if (IconDifference(window, sheet, icon, x0) < 12.0f)
            return true;
    return false;
}

// The blue face of the "下载图库" button fills most of its place once the gallery is shown.
bool ShowsDownloadButton(const platform::Image& window) {
    int blue = 0;
    for (int y = 272; y < 292; ++y)
        for (int x = 354; x < 420; ++x) {
            const platform::Color c = window.Pixel(x, y);
            blue += c.b > 180 && c.r < 120 && c.b - c.r > 100;
        }
    return blue > 66 * 20 / 2;
}

// The first tile's 132 x 80 picture (8,2 into the thumbnail list at 133,72) shows a drawing's
// preview, mostly its dark ground, once the gallery's blocks are listed.
bool ShowsFirstTile(const platform::Image& window) {
    int dark = 0;
    for (int y = 74; y < 154; ++y)
        for (int x = 141; x < 273; ++x) {
            const platform::Color c = window.Pixel(x, y);
            dark += c.r + c.g + c.b < 3 * 80;
        }
    return dark > 132 * 80 / 2;
}

// One run of the host simulator starting Velmora on the gallery, with the host's insert mode
// given as --oper when not empty.
class MainJobRun : public HostRun {
public:
    MainJobRun(const ServiceProcess& service, std::string oper)
        : HostRun(service.Root()), m_oper(std::move(oper)) {}

    bool Start() {
        return HostRun::Start(base::Utf16ToUtf8(kGallery),
                              m_oper.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{"--oper", m_oper});
    }

    // Presses "下载图库" (layout 352,270 to 422,294) once the window shows it, and waits for
    // the job's result line.
    std::string Download() {
        const bool shown = !Picture("main-job-start.png", ShowsDownloadButton).IsNull();
        const size_t from = Host().Output().size();
        if (!shown || !Click({387, 282}))
            return {};
        return AwaitLineFrom(Host(), "quorvantel: 下载", from, 60s);
    }

    // Double-clicks the middle of the first tile's picture: the thumbnail list lies at 133,72
    // and its first cell's 132 x 80 picture starts 8,2 into it. The host's 1128 line, or "".
    std::string ActivateFirstTile(std::chrono::milliseconds timeout = 10s) {
        const size_t from = Host().Output().size();
        if (!DoubleClick({133 + 8 + 66, 72 + 2 + 40}))
            return {};
        return AwaitLineFrom(Host(), "1128 wparam=", from, timeout);
    }

    // Presses each key spec in turn on the window ("shift+Tab", "Down", "Return"); then the host's
    // 1128 line, or "".
    std::string InsertWithKeys(const std::vector<std::string>& keys,
                               std::chrono::milliseconds timeout = 10s) {
        const size_t from = Host().Output().size();
        for (const std::string& key : keys)
            if (!Key(key))
                return {};
        return AwaitLineFrom(Host(), "1128 wparam=", from, timeout);
    }

private:
    std::string m_oper;
};

// The gallery's first block as the window lists it: the first file of its first sub-category.
std::filesystem::path FirstBlock(const std::filesystem::path& dataFolder) {
    const auto gallery = catalogue::LoadGallery(dataFolder, kGallery);
    if (gallery->folders.empty() || gallery->folders[0]->files.empty())
        return {};
    return gallery->folders[0]->files[0]->path;
}

struct InsertCase {
    const char* oper;
    std::uint32_t code;
};
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << "oper \"" << c.oper << "\"";
}

class MainJobTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(MainJobTest, DownloadedBlockIsInsertedAndRemembered) {
    const InsertCase& c = GetParam();
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    MainJobRun run(service, c.oper);
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.Start()) << run.Output();
    const platform::Image sheet = SpriteSheet();
    ASSERT_FALSE(sheet.IsNull());

    ASSERT_EQ(run.Download(), "quorvantel: 下载完成: 家具") << run.Output();
    const std::string suffix = *c.oper ? c.oper : "default";
    EXPECT_FALSE(run.Picture("main-job-downloaded-" + suffix + ".png",
                             [&](const platform::Image& image) {
                                 return ShowsIcon(image, sheet, kFinishedIcon) &&
                                        ShowsFirstTile(image);
                             })
                     .IsNull())
        << "no " << kFinishedIcon.what << " icon in the status line, or no first tile";
    const std::filesystem::path block = FirstBlock(run.DataFolder());
    ASSERT_FALSE(block.empty()) << "the package brought no blocks";
    EXPECT_GT(catalogue::InstalledVersion(run.DataFolder(), kGallery), 0);

    const std::string insert = run.ActivateFirstTile();
    ASSERT_FALSE(insert.empty()) << run.Output();
    EXPECT_EQ(HostField(insert, "wparam"), std::to_string(run.Window()));
    EXPECT_EQ(HostField(insert, "code"), std::to_string(c.code));
    EXPECT_EQ(HostField(insert, "text"), block.native());
    // A picture of the window after the insert, for a person to look at.
    EXPECT_FALSE(run.Picture("main-job-inserted-" + suffix + ".png",
                             [](const platform::Image&) { return true; })
                     .IsNull());

    ASSERT_TRUE(run.End()) << run.Output();
    const std::string saved = ReadBytes(run.DataFolder() / "RecentlyUse.xml");
    EXPECT_EQ(saved,
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r<Item path=\"" +
                  block.native() + "\" des=\"\" />\r</root>\r");
    std::unique_ptr<catalogue::LibraryNode> root;
    catalogue::LoadLibraryTree(run.DataFolder(), root);
    ASSERT_EQ(root->files.size(), 1u);
    EXPECT_EQ(root->files[0]->path, block);
}

// After the download, the block goes to the host by the keyboard alone: Shift+Tab takes the
// focus back round to the thumbnails (the last of the window's stops), Down selects the first
// block and Enter inserts it.
TEST(MainJobKeyboardTest, TheKeyboardAloneInsertsTheFirstBlock) {
    ServiceProcess service;
    ASSERT_GT(service.Port(), 0) << service.Output();
    MainJobRun run(service, "");
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    ASSERT_TRUE(run.Start()) << run.Output();
    ASSERT_EQ(run.Download(), "quorvantel: 下载完成: 家具") << run.Output();
    ASSERT_FALSE(run.Picture("main-job-keyboard-ready.png", ShowsFirstTile).IsNull());
    const std::filesystem::path block = FirstBlock(run.DataFolder());
    ASSERT_FALSE(block.empty()) << "the package brought no blocks";

    const std::string insert = run.InsertWithKeys({"shift+Tab", "Down", "Return"});
    ASSERT_FALSE(insert.empty()) << run.Output();
    EXPECT_EQ(HostField(insert, "wparam"), std::to_string(run.Window()));
    EXPECT_EQ(HostField(insert, "code"), "9");
    EXPECT_EQ(HostField(insert, "text"), block.native());
    // The window with its first block selected, for a person to look at.
    EXPECT_FALSE(
        run.Picture("main-job-keyboard-inserted.png", [](const platform::Image&) { return true; })
            .IsNull());
    ASSERT_TRUE(run.End()) << run.Output();
}

INSTANTIATE_TEST_SUITE_P(EachInsertMode, MainJobTest,
                         ::testing::Values(InsertCase{"", 9}, InsertCase{"YL", 10},
                                           InsertCase{"PMMC", 17}));

// The package download is cut off midway: the status line reports the failure, the gallery's
// folder stays as it was, and nothing is inserted or remembered.
TEST(MainJobFailureTest, DroppedPackageLeavesThePreviousFolder) {
    ServiceProcess service({"--fault", "drop:/package/"});
    ASSERT_GT(service.Port(), 0) << service.Output();
    MainJobRun run(service, "");
    ASSERT_FALSE(run.Display().empty()) << "cannot start Xvfb";
    // The gallery's folder holds a note but no drawings: the window still offers the download.
    const std::filesystem::path gallery = run.DataFolder() / base::Utf16ToUtf8(kGallery);
    std::filesystem::create_directories(gallery);
    {
        FILE* note = std::fopen((gallery / "说明.txt").c_str(), "w");
        std::fputs("kept", note);
        std::fclose(note);
    }
    ASSERT_TRUE(run.Start()) << run.Output();
    const platform::Image sheet = SpriteSheet();
    ASSERT_FALSE(sheet.IsNull());

    ASSERT_EQ(run.Download(), "quorvantel: 下载失败: 家具") << run.Output();
    const platform::Image failed =
        run.Picture("main-job-failed.png", [&](const platform::Image& image) {
            return ShowsIcon(image, sheet, kFailedIcon);
        });
    EXPECT_FALSE(failed.IsNull()) << "no " << kFailedIcon.what << " icon in the status line";
    if (!failed.IsNull()) {
        EXPECT_FALSE(ShowsIcon(failed, sheet, kFinishedIcon));
        EXPECT_FALSE(ShowsFirstTile(failed));
        EXPECT_TRUE(ShowsDownloadButton(failed));
    }

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(gallery))
        left.push_back(std::filesystem::relative(entry.path(), gallery).native());
    EXPECT_EQ(left, std::vector<std::string>{"说明.txt"});
    EXPECT_EQ(ReadBytes(gallery / "说明.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(run.DataFolder() / "家具_tempDel"));
    EXPECT_EQ(catalogue::InstalledVersion(run.DataFolder(), kGallery), 0);

    // Nothing to insert: the first tile's place is empty.
    EXPECT_EQ(run.ActivateFirstTile(3s), "");
    ASSERT_TRUE(run.End()) << run.Output();
    EXPECT_EQ(ReadBytes(run.DataFolder() / "RecentlyUse.xml"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r</root>\r");
}

} // namespace
