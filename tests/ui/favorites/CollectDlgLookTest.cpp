#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/IniSettings.h"
#include "base/Scale.h"
#include "base/TextConvert.h"
#include "favorites/FolderIndex.h"
#include "platform/Canvas.h"
#include "tests/ui/favorites/CollectDlgTestSupport.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"
#include "ui/favorites/CCollectiondlg.h"
#include "ui/favorites/CMoveCollectBlkDlg.h"
#include "ui/skin/SpriteCells.h"

namespace {

using controlstest::At;
using controlstest::CountPixels;
using controlstest::Near;
using controlstest::Render;
using platform::Rect;
using platform::Rgb;
using MoveDialog = collecttest::Scripted<CMoveCollectBlkDlg>;
using CollectDialog = collecttest::Scripted<CCollectiondlg>;

constexpr platform::Color kGreyFrame = Rgb(153, 153, 153);
constexpr platform::Color kBlueFrame = Rgb(41, 117, 230);

bool IsDark(platform::Color c) {
    return c.r < 150 && c.g < 150 && c.b < 150;
}

// The dialog as the screen shows it: its own painting with its buttons painted over it. The name
// field is a platform edit box that paints outside the program's drawing, so its text is drawn
// in its place here as a disabled box shows it, in grey.
template <class Dlg> platform::Image Composite(Dlg& d) {
    platform::Image image = Render(d);
    platform::Canvas canvas(image);
    for (unsigned id : {Dlg::kOkButton, Dlg::kCancelButton, Dlg::kCloseBox}) {
        platform::Window* button = d.ChildById(id);
        if (button && button->IsVisible())
            canvas.DrawImage(Render(*button), button->RectInParent());
    }
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(Rgb(120, 120, 120));
    canvas.DrawText(d.NameField(), d.Layout().nameField.Offset(2, 0),
                    platform::TextFlags::SingleLine | platform::TextFlags::VCenter);
    return image;
}

// A move dialog over an index of three folders, the block in the first.
class LookTest : public collecttest::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        m_index = favorites::FolderIndex(m_folder / "1024_收藏");
        for (const char16_t* name : {u"门窗", u"卫浴洁具与五金配件的收藏夹", u"灯具"})
            m_index.Add({name, name, m_index.Root() / base::Utf16ToUtf8(name)});
        m_file = m_index.Root() / "门窗" / "door.dwg";
        ASSERT_TRUE(testsupport::WriteSampleDrawing(m_file, 3));
    }
    // Runs a move dialog for file with script; nothing is ever sent.
    void RunMove(const std::filesystem::path& file, std::function<void(MoveDialog&)> script) {
        MoveDialog dialog(Access(), m_index, u"door.dwg", file);
        dialog.script = [script](MoveDialog& d) {
            script(d);
            d.Post(platform::kMsgCommand,
                   platform::MakeCommandParam(CollectDlgBase::kCancelButton, 0));
        };
        EXPECT_EQ(dialog.DoModal(nullptr), 2);
    }

    favorites::FolderIndex m_index;
    std::filesystem::path m_file;
};

// The folder box and the name frame turn blue while the pointer is over them, over the name
// field too, and grey again when it leaves.
TEST_F(LookTest, TheFramesUnderThePointerTurnBlue) {
    RunMove(
        m_file,
        [](MoveDialog& d) {
            const Rect box = d.Layout().folderBox;
            const Rect name = d.Layout().nameFrame;
            auto frames = [&] {
                platform::Image image = Render(d);
                return std::pair{image.Pixel(box.left, box.top + 5),
                                 image.Pixel(name.left, name.top + 5)};
            };
            EXPECT_TRUE(Near(frames().first, kGreyFrame));
            d.PreTranslateMouseMove(d.ClientToScreen({box.left + 10, box.top + 10}));
            EXPECT_TRUE(d.FolderBoxHovered());
            EXPECT_TRUE(Near(frames().first, kBlueFrame));
            EXPECT_TRUE(Near(frames().second, kGreyFrame));
            const Rect field = d.Layout().nameField;
            d.PreTranslateMouseMove(d.ClientToScreen({field.left + 30, field.top + 5}));
            EXPECT_FALSE(d.FolderBoxHovered());
            EXPECT_TRUE(d.NameFrameHovered()) << "the name field lies inside the name frame";
            EXPECT_TRUE(Near(frames().first, kGreyFrame));
            EXPECT_TRUE(Near(frames().second, kBlueFrame));
            d.WindowProc(platform::kMsgMouseLeave, 0, 0);
            EXPECT_FALSE(d.NameFrameHovered());
            EXPECT_TRUE(Near(frames().second, kGreyFrame));
        });
}

// A press in the top strip moves the window as its caption would; one below it does not, and
// one in the folder box opens the folder list.
TEST_F(LookTest, ThePressesOfTheBody) {
    RunMove(
        m_file,
        [](MoveDialog& d) {
            const Rect start = d.WindowRect();
            d.WindowProc(platform::kMsgLButtonDown, 0, At(200, 15));
            d.WindowProc(platform::kMsgMouseMove, 0, At(260, 45));
            d.WindowProc(platform::kMsgLButtonUp, 0, At(260, 45));
            const Rect moved = d.WindowRect();
            EXPECT_EQ(moved, start.Offset(60, 30));
            d.WindowProc(platform::kMsgLButtonDown, 0, At(200, 40));
            d.WindowProc(platform::kMsgMouseMove, 0, At(240, 60));
            d.WindowProc(platform::kMsgLButtonUp, 0, At(240, 60));
            EXPECT_EQ(d.WindowRect(), moved) << "below the top 31 units";
            EXPECT_FALSE(d.FolderList().IsDroppedDown());
            const Rect box = d.Layout().folderBox;
            d.WindowProc(platform::kMsgLButtonDown, 0, At(box.left + 5, box.top + 5));
            EXPECT_TRUE(d.FolderList().IsDroppedDown());
            d.FolderList().ShowDropDown(false);
        });
}

// Enter and Escape do nothing; "取消" and the close box end the dialog as cancelled.
TEST_F(LookTest, OnlyTheButtonsEndTheDialog) {
    for (unsigned button : {CollectDlgBase::kCancelButton, CollectDlgBase::kCloseBox}) {
        MoveDialog dialog(Access(), m_index, u"door.dwg", m_file);
        bool runningAfterKeys = false;
        int runs = 0;
        // First the keys, then, once they were taken, a look and the button.
        dialog.script = [&](MoveDialog& d) {
            if (runs++ == 0) {
                d.Post(platform::kMsgKeyDown, platform::kKeyReturn);
                d.Post(platform::kMsgKeyDown, platform::kKeyEscape);
                platform::PostMessage(d.ChildById(CollectDlgBase::kNameField)->Handle(),
                                      platform::kMsgKeyDown, platform::kKeyEscape, 0);
                d.RunScriptLater();
                return;
            }
            runningAfterKeys = d.IsRunning();
            d.ClickButton(button);
        };
        EXPECT_EQ(dialog.DoModal(nullptr), 2);
        EXPECT_TRUE(runningAfterKeys) << button;
    }
}

// The thumbnail is the drawing's own preview in the grey frame of dialogs, the placeholder's when
// the drawing has none.
TEST_F(LookTest, TheThumbnailShowsTheDrawingsPreview) {
    const std::filesystem::path bare = m_index.Root() / "门窗" / "bare.dwg";
    ASSERT_TRUE(testsupport::WriteDrawingWithoutPreview(bare));
    std::vector<platform::Image> cells;
    Rect cell;
    for (const std::filesystem::path& file : {m_file, bare, m_folder / "missing.dwg"})
        RunMove(file, [&](MoveDialog& d) {
            cell = d.Layout().thumbnail;
            cells.push_back(Render(d).Copy(cell));
        });
    ASSERT_EQ(cells.size(), 3u);
    for (const platform::Image& image : cells) {
        EXPECT_TRUE(Near(image.Pixel(0, cell.Height() / 2), Rgb(212, 211, 211)));
        EXPECT_GT(CountPixels(image, {1, 1, cell.Width() - 1, cell.Height() - 1},
                              [](platform::Color c) { return c.r > 100; }),
                  20)
            << "a light drawing on black";
    }
    EXPECT_FALSE(controlstest::SamePixels(cells[0], cells[1]))
        << "the preview, not the placeholder";
    EXPECT_TRUE(controlstest::SamePixels(cells[1], cells[2])) << "both the placeholder";
}

// Pictures of both dialogs at a "Rate", written beside the test for a look, with the colours that
// must be where the layout puts them. Each rate is its own test: the sprite sheet is loaded for
// the image set of its first use, and the test runner gives every test its own process.
void Shoot(const char* rate, const std::u16string& rateText, const FavoritesAccess& access,
           const favorites::FolderIndex& index, const std::filesystem::path& file) {
    base::AppSettings().SetString("Rate", rateText);
    ui::ComputeScale(1920, 1080);
    if (ui::SpriteSheet().Width() != base::SpritePx(float(skin::kSheetWidth)))
        GTEST_SKIP() << "this process holds the sprite sheet of another image set; the test "
                        "runner runs this test in a process of its own";
    const float s = base::ScaleFactor();
    auto px = [s](int units) { return int(s * float(units)); };

    platform::Image move;
    ui::CollectDlgLayout layout;
    MoveDialog moving(access, index, u"door.dwg", file);
    moving.script = [&](MoveDialog& d) {
        layout = d.Layout();
        move = Composite(d);
        d.ClickButton(CollectDlgBase::kCloseBox);
    };
    EXPECT_EQ(moving.DoModal(nullptr), 2);
    ASSERT_EQ(move.Size(), (platform::Size{px(400), px(200)}));
    EXPECT_TRUE(move.SavePng(std::string("move_collect_blk_dlg_rate") + rate + ".png"));
    EXPECT_TRUE(Near(move.Pixel(0, px(100)), Rgb(193, 193, 194))) << "border";
    EXPECT_TRUE(Near(move.Pixel(px(200), px(15)), Rgb(242, 243, 245))) << "title strip";
    EXPECT_TRUE(Near(move.Pixel(px(21), px(91)), Rgb(212, 211, 211))) << "thumbnail frame";
    EXPECT_TRUE(Near(move.Pixel(px(164), px(70)), kGreyFrame)) << "name frame";
    const Rect box = layout.folderBox;
    const int estimate = ui::EstimateTextSize(u"移动到：Velmora>我的收藏>").cx;
    EXPECT_EQ(box.left, std::min(px(116) + estimate, px(379) - px(70)));
    EXPECT_EQ(box.right, std::min(box.left + px(98), px(379))) << "inside the window";
    EXPECT_TRUE(Near(move.Pixel(box.left, px(112)), kGreyFrame)) << "folder box";
    EXPECT_TRUE(Near(move.Pixel(layout.triangle[0].x + px(4), layout.triangle[0].y + 1),
                     Rgb(136, 136, 136)))
        << "triangle";
    EXPECT_TRUE(Near(move.Pixel(px(110), px(160)), kBlueFrame)) << "移动";
    EXPECT_GT(CountPixels(move, {px(8), px(6), px(104), px(26)}, IsDark), 20) << "title";
    EXPECT_GT(CountPixels(move, {px(116), px(103), box.left, px(123)}, IsDark), 40) << "header";
    EXPECT_GT(CountPixels(move, layout.folderText, IsDark), 20) << "the chosen folder's name";
    EXPECT_EQ(
        CountPixels(move,
                    {layout.folderText.right, box.top + 2, layout.triangle[0].x, box.bottom - 2},
                    IsDark),
        0)
        << "a long name is cut before the triangle";

    platform::Image collect;
    CollectDialog collecting(access, u"Door", file);
    collecting.script = [&](CollectDialog& d) {
        collect = Composite(d);
        d.ClickButton(CollectDlgBase::kCloseBox);
    };
    EXPECT_EQ(collecting.DoModal(nullptr), 2);
    ASSERT_EQ(collect.Size(), (platform::Size{px(400), px(200)}));
    EXPECT_TRUE(collect.SavePng(std::string("collection_dlg_rate") + rate + ".png"));
    EXPECT_TRUE(Near(collect.Pixel(px(110), px(160)), kBlueFrame)) << "收藏";
    EXPECT_TRUE(Near(collect.Pixel(px(220), px(160)), Rgb(242, 243, 245))) << "取消";
}

TEST_F(LookTest, PicturesAtRate1) {
    AddFolder("门窗");
    Shoot("1", u"1", Access(), m_index, m_file);
}

TEST_F(LookTest, PicturesAtRate2) {
    AddFolder("门窗");
    Shoot("2", u"2", Access(), m_index, m_file);
}

} // namespace
