#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Scale.h"
#include "platform/PictureImage.h"
#include "preview/DwgPreview.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/SampleDrawings.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/CDWGListView.h"

using controlstest::Recorder;
using controlstest::Render;
using controlstest::SamePixels;
namespace fs = std::filesystem;

namespace {

// A reader the test holds back: every read waits until the gate opens. It notes which drawings
// were read, whether on the window's thread, and how many reads ran at once.
class GatedReader {
public:
    // What the reads so far show.
    struct Seen {
        std::vector<fs::path> read;
        int waiting = 0;
        int mostAtOnce = 0;
        bool onWindowThread = false;
    };

    ~GatedReader() { Open(); }

    ThumbnailReader Reader() const {
        return [state = m_state](const fs::path& path, float scale) {
            {
                std::unique_lock lock(state->mutex);
                Seen& seen = state->seen;
                seen.read.push_back(path);
                seen.onWindowThread |= std::this_thread::get_id() == state->windowThread;
                seen.mostAtOnce = std::max(seen.mostAtOnce, ++seen.waiting);
                state->opened.wait(
                    lock, [&] { return state->open; });
                --seen.waiting;
            }
            return preview::ReadDwgThumbnail(path, 0, 0, scale);
        };
    }
    void Open() {
        std::lock_guard lock(m_state->mutex);
        m_state->open = true;
        m_state->opened.notify_all();
    }
    Seen Now() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->seen;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        std::thread::id windowThread = std::this_thread::get_id();
        Seen seen;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The two readers start in turn but may note their reads in either order.
std::vector<fs::path> Sorted(std::vector<fs::path> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The cell of path as the window's thread reads it.
platform::Image CellReadHere(const fs::path& path) {
    std::optional<preview::Picture> cell =
        preview::ReadDwgThumbnail(path, 0, 0, base::ScaleFactor());
    return cell ? platform::ImageFromPicture(*cell) : platform::Image();
}

// A list of count sample drawings (of serials first, first + 1, ...) read by a gated reader; the
// list is 617 x 343 as in the main window (4 columns, 20 items a screen with the partly shown).
struct GatedList : testing::Test {
    Recorder parent{{}};
    CDWGListView list;
    GatedReader gate;

    void SetUp() override {
        ASSERT_TRUE(parent.Open({800, 500}, Recorder::Shown::No));
        ASSERT_TRUE(list.Create(&parent, {133, 72, 750, 415}, 2213));
        list.SetThumbnailReader(gate.Reader());
    }
    static std::vector<fs::path> Drawings(const char* name, int count, int first = 0) {
        const fs::path folder = testsupport::FreshFolder(name);
        std::vector<fs::path> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back(folder / ("Block_" + std::to_string(first + i) + ".dwg"));
            EXPECT_TRUE(testsupport::WriteSampleDrawing(paths.back(), first + i));
        }
        return paths;
    }
    bool ReadersWaiting(int count) {
        return testsupport::PumpUntil([&] { return gate.Now().waiting == count; });
    }
    bool AllRead() {
        return testsupport::PumpUntil([&] { return !list.ReadingCells(); });
    }
};

TEST_F(GatedList, TheDefaultCellShowsUntilAWorkerHasReadTheOwnOne) {
    std::vector<fs::path> paths = Drawings("dwglist-read", 4);
    paths.push_back(paths[0].parent_path() / "missing.dwg");
    list.SetPaths(paths);
    Render(list);
    ASSERT_TRUE(ReadersWaiting(2));
    const platform::Image placeholder = list.GetImage(0);
    for (int item = 0; item < 5; ++item) {
        EXPECT_TRUE(SamePixels(list.GetImage(item), placeholder)) << "item " << item;
        EXPECT_EQ(list.Model().PreviewFlag(item), 0) << "item " << item;
    }
    EXPECT_TRUE(list.ReadingCells());

    gate.Open();
    ASSERT_TRUE(AllRead());
    for (int item = 0; item < 4; ++item) {
        EXPECT_TRUE(SamePixels(list.GetImage(item), CellReadHere(paths[std::size_t(item)])))
            << "item " << item << ": pixel for pixel as read on the window's thread";
        EXPECT_EQ(list.Model().PreviewFlag(item), 1) << "item " << item;
    }
    EXPECT_FALSE(SamePixels(list.GetImage(0), placeholder));
    EXPECT_TRUE(SamePixels(list.GetImage(4), placeholder)) << "the missing file keeps the default";
    EXPECT_EQ(Sorted(gate.Now().read), std::vector<fs::path>(paths.begin(), paths.begin() + 4))
        << "each drawing read once; the missing file is never opened";
    EXPECT_EQ(gate.Now().mostAtOnce, 2);
    EXPECT_FALSE(gate.Now().onWindowThread);
}

TEST_F(GatedList, RowsScrolledAwayBeforeTheirTurnAreNeverRead) {
    const std::vector<fs::path> paths = Drawings("dwglist-scroll", 200);
    list.SetPaths(paths);
    Render(list);
    ASSERT_TRUE(ReadersWaiting(2));
    list.SetScrollPos(list.MaxScroll());
    Render(list);
    int from = 0, to = -1;
    list.Layout().VisibleRange(from, to);
    ASSERT_GT(from, 40);

    gate.Open();
    ASSERT_TRUE(AllRead());
    std::vector<fs::path> expected{paths[0], paths[1]};
    expected.insert(expected.end(), paths.begin() + from, paths.begin() + to + 1);
    EXPECT_EQ(Sorted(gate.Now().read), Sorted(expected))
        << "the first two were being read; the rest of the first screen was dropped";
    EXPECT_EQ(list.Model().PreviewFlag(0), 0) << "a cell read for a row scrolled away is dropped";
    EXPECT_EQ(list.Model().ResidentCells(), std::size_t(to - from + 1));
    for (int item = from; item <= to; ++item)
        EXPECT_TRUE(SamePixels(list.GetImage(item), CellReadHere(paths[std::size_t(item)])))
            << "item " << item;
}

TEST_F(GatedList, CellsReadForItemsThatWereReplacedAreDropped) {
    list.SetPaths(Drawings("dwglist-old", 4));
    Render(list);
    ASSERT_TRUE(ReadersWaiting(2));
    const std::vector<fs::path> replaced = Drawings("dwglist-new", 4, 4);
    list.SetPaths(replaced);

    gate.Open();
    ASSERT_TRUE(AllRead());
    EXPECT_TRUE(list.GetImage(0).IsNull()) << "the new items start blank";
    EXPECT_EQ(list.Model().PreviewFlag(0), 0);
    EXPECT_EQ(list.Model().ResidentCells(), 0u);

    Render(list);
    ASSERT_TRUE(AllRead());
    for (int item = 0; item < 4; ++item)
        EXPECT_TRUE(SamePixels(list.GetImage(item), CellReadHere(replaced[std::size_t(item)])))
            << "item " << item;
}

} // namespace
