#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "base/TextConvert.h"
#include "catalogue/InstalledVersions.h"
#include "catalogue/LibraryTree.h"
#include "platform/Image.h"
#include "tests/e2e/DesktopRun.h"
#include "tests/e2e/VelmoraRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/VirtualDisplay.h"

using namespace std::chrono_literals;
using testsupport::ChildProcess;

// The main job as a user does it, on a private X server with real pointer input: the host starts
// Velmora on a gallery of the reference service's sample library, "下载图库" brings the package,
// a double click on the first block inserts it into the host, and the host's end message saves
// the recently used list.
namespace {

using namespace e2e;

constexpr char16_t kGallery[] = u"家具";
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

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

// The value after "name=" in a line of the host simulator; the text value runs to the line's end.
std::string Field(const std::string& line, const std::string& name) {
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return {};
    const size_t begin = at + name.size() + 2;
    const size_t end = name == "text" ? std::string::npos : line.find(' ', begin);
    return line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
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
    const platform::Color ground = window.Pixel(x0 - 3, icon.place.y + 7);
    float total = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            const platform::Color s = sheet.Pixel(icon.cell.x + x, icon.cell.y + y);
            const float a = sheet.Alpha(icon.cell.x + x, icon.cell.y + y) / 255.0f;
            const platform::Color w = window.Pixel(x0 + x, icon.place.y + y);
            total += std::abs(w.r - (s.r * a + ground.r * (1 - a))) +
                     std::abs(w.g - (s.g * a + ground.g * (1 - a))) +
                     std::abs(w.b - (s.b * a + ground.b * (1 - a)));
        }
    return total / (14 * 14 * 3);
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

// One run of the host simulator starting Velmora on the gallery at Rate 1, against the service.
class MainJobRun {
public:
    MainJobRun(const ServiceProcess& service, const std::string& oper) {
        m_home.WriteSettings({{"Rate", "1"}, {"ServiceRoot", service.Root()}});
        std::vector<std::string> arguments{"--velmora", VelmoraProgram().string(), "--class",
                                           base::Utf16ToUtf8(kGallery)};
        if (!oper.empty())
            arguments.insert(arguments.end(), {"--oper", oper});
        if (m_display.Display().empty())
            return;
        m_host = std::make_unique<ChildProcess>(Program("hostsim"), arguments,
                                                m_home.Environment("xcb", m_display.Display()));
    }

    // Waits for the main window on the screen and the catalogue; false when either is missing.
    bool Start() {
        if (!m_host)
            return false;
        const std::string ready = AwaitLineFrom(*m_host, "quorvantel: main window ready", 0);
        if (ready.empty() || AwaitLineFrom(*m_host, "quorvantel: catalogue fetched", 0).empty())
            return false;
        m_window = static_cast<std::uint32_t>(
            std::strtoul(ready.c_str() + ready.find("handle ") + 7, nullptr, 10));
        const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
        while (!(m_place = WindowPlace(Display(), m_window)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        return m_place.has_value();
    }

    // Presses "下载图库" (layout 352,270 to 422,294) once the window shows it, and waits for
    // the job's result line.
    std::string Download() {
        const bool shown = !Picture("main-job-start.png", ShowsDownloadButton).IsNull();
        const size_t from = m_host->Output().size();
        if (!shown || !Click("click", {387, 282}))
            return {};
        return AwaitLineFrom(*m_host, "quorvantel: 下载", from, 60s);
    }

    // Double-clicks the middle of the first tile's picture: the thumbnail list lies at 133,72
    // and its first cell's 132 x 80 picture starts 8,2 into it. The host's 1128 line, or "".
    std::string ActivateFirstTile(std::chrono::milliseconds timeout = 10s) {
        const size_t from = m_host->Output().size();
        if (!Click("dclick", {133 + 8 + 66, 72 + 2 + 40}))
            return {};
        return AwaitLineFrom(*m_host, "1128 wparam=", from, timeout);
    }

    // Presses each key spec in turn on the window ("shift+Tab", "Down", "Return"); then the host's
    // 1128 line, or "".
    std::string InsertWithKeys(const std::vector<std::string>& keys,
                               std::chrono::milliseconds timeout = 10s) {
        const size_t from = m_host->Output().size();
        for (const std::string& key : keys)
            if (!Input(Display(), {"key", key}))
                return {};
        return AwaitLineFrom(*m_host, "1128 wparam=", from, timeout);
    }

    // The host's end message; true when Velmora ended.
    bool End() {
        const size_t from = m_host->Output().size();
        // The host learns Velmora's window from an insert; without one it is told.
        m_host->WriteLine("attach " + std::to_string(m_window));
        m_host->WriteLine("msg 3044 2 hwnd");
        const bool ended = !AwaitLineFrom(*m_host, "velmora exited status=0", from, 10s).empty();
        m_host->WriteLine("quit");
        m_host->WaitForExit(10s);
        return ended;
    }

    platform::Image Picture(const std::string& name,
                            const std::function<bool(const platform::Image&)>& seen) {
        return AwaitPicture(Display(), m_window, BuildFolder() / name, seen);
    }

    const std::string& Display() const { return m_display.Display(); }
    std::uint32_t Window() const { return m_window; }
    std::string Output() const { return m_host ? m_host->Output() : "no host simulator"; }
    std::filesystem::path DataFolder() const { return m_home.DataFolder(); }

private:
    bool Click(const char* gesture, platform::Point units) {
        return Input(Display(), {gesture, std::to_string(m_place->left + units.x),
                                 std::to_string(m_place->top + units.y)});
    }

    testsupport::VirtualDisplay m_display{kScreenWidth, kScreenHeight};
    VelmoraHome m_home;
    std::unique_ptr<ChildProcess> m_host;
    std::uint32_t m_window = 0;
    std::optional<platform::Rect> m_place;
};

platform::Image SpriteSheet() {
    platform::Image sheet;
    sheet.Load(Program("QuorvantelSkin") / "images_1.png");
    return sheet;
}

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
    EXPECT_EQ(Field(insert, "wparam"), std::to_string(run.Window()));
    EXPECT_EQ(Field(insert, "code"), std::to_string(c.code));
    EXPECT_EQ(Field(insert, "text"), block.native());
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
    EXPECT_EQ(Field(insert, "wparam"), std::to_string(run.Window()));
    EXPECT_EQ(Field(insert, "code"), "9");
    EXPECT_EQ(Field(insert, "text"), block.native());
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
