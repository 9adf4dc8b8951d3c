#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QString>

#include <filesystem>
#include <string>

#include "base/DataFolders.h"
#include "base/FakeTimerService.h"
#include "base/Scale.h"
#include "favorites/FolderIndex.h"
#include "tests/support/PumpUntil.h"
#include "tests/ui/favorites/FavoritesDlgTestSupport.h"
#include "ui/controls/SkinPictures.h"
#include "ui/favorites/CModifyFolderDlg.h"
#include "ui/favorites/CNewFolderDlg.h"
#include "ui/favorites/CShareDWGblockDlg.h"
#include "ui/skin/SpriteCells.h"

using controlstest::Near;
using favoritestest::Click;
using favoritestest::Field;
using favoritestest::Scripted;
using platform::Color;
using platform::Rgb;

namespace {

int Px(int units) {
    return base::Px(float(units));
}

Color ColorOf(const QImage& shot, int x, int y) {
    const QColor c = shot.pixelColor(x, y);
    return Rgb(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

// The colour at (x, y) layout units.
Color At(const QImage& shot, int x, int y) {
    return ColorOf(shot, Px(x), Px(y));
}

// The pixels of the rectangle (layout units) for which pick holds.
template <class Pick>
int Count(const QImage& shot, int left, int top, int right, int bottom, Pick pick) {
    int count = 0;
    for (int y = Px(top); y < Px(bottom); ++y)
        for (int x = Px(left); x < Px(right); ++x)
            count += pick(ColorOf(shot, x, y)) ? 1 : 0;
    return count;
}

bool Dark(Color c) {
    return c.r < 120 && c.g < 120 && c.b < 120;
}
bool Red(Color c) {
    return Near(c, Rgb(235, 83, 80), 16);
}
bool Blue(Color c) {
    return Near(c, Rgb(41, 117, 230), 16);
}
bool White(Color c) {
    return c.r > 245 && c.g > 245 && c.b > 245;
}

// The window as the screen shows it (its painting with every child over it), written into the
// build folder as "<name>-x<scale>.png".
QImage Shoot(platform::Window& window, const std::string& name) {
    const QImage shot = window.Widget()->grab().toImage();
    const std::filesystem::path file =
        base::ModuleFolder().parent_path() /
        (name + "-x" + std::to_string(int(base::ScaleFactor())) + ".png");
    EXPECT_TRUE(shot.save(QString::fromStdString(file.string()))) << file;
    return shot;
}

// The frame, title strip and buttons of a name dialog where its layout puts them; the field's
// frame in frame.
void ExpectNameDialogLayout(const QImage& shot, Color frame) {
    EXPECT_EQ(shot.width(), Px(347));
    EXPECT_EQ(shot.height(), Px(183));
    EXPECT_TRUE(Near(At(shot, 0, 100), Rgb(136, 136, 136))) << "border";
    EXPECT_TRUE(Near(At(shot, 200, 15), Rgb(242, 243, 245))) << "title strip";
    EXPECT_GT(Count(shot, 11, 0, 100, 30, Dark), 30) << "title";
    EXPECT_GT(Count(shot, 31, 49, 109, 69, Dark), 30) << "label";
    EXPECT_TRUE(Near(At(shot, 31, 91), frame, 16)) << "the field's frame";
    // The name as the field shows it, selected at first (white on the selection's colour).
    EXPECT_GT(Count(shot, 36, 80, 309, 101, [](Color c) { return !White(c); }), 100)
        << "the name in the field";
    EXPECT_TRUE(Blue(At(shot, 84, 142))) << "OK button";
    EXPECT_TRUE(Near(At(shot, 194, 142), Rgb(242, 243, 245), 4)) << "关闭";
}

// The pictures at one "Rate" (the sprite sheet of its image set must be this process's).
class FavoritesDlgShotTest : public favoritestest::FavoritesDlgTest {
protected:
    void ShootAtRate(const std::u16string& rate) {
        base::AppSettings().SetString("Rate", rate);
        ui::ComputeScale(1920, 1080);
        if (ui::SpriteSheet().Width() != base::SpritePx(float(skin::kSheetWidth)))
            GTEST_SKIP() << "this process holds the sprite sheet of another image set; the test "
                            "runner runs this test in a process of its own";
        AddFolder("门窗", {"door.dwg", "Gate.DWG"});
        ShootNewFolder();
        ShootRenameBlock();
        ShootShare();
        ShootShareFailed();
    }
    void TearDown() override {
        FavoritesDlgTest::TearDown();
        ui::ComputeScale(1024, 768);
    }

    void ShootNewFolder();
    void ShootRenameBlock();
    void ShootShare();
    void ShootShareFailed();

    favorites::FolderIndex m_index{Data() / "1024_收藏"};
    base::FakeTimerService m_timers;
};

void FavoritesDlgShotTest::ShootNewFolder() {
    QImage fresh, taken;
    Scripted<CNewFolderDlg> dialog(Access(), m_index, u"收藏夹2");
    dialog.script = [&](Scripted<CNewFolderDlg>& d) {
        fresh = Shoot(d, "new-folder");
        Field(d, CNewFolderDlg::kNameField).SetText(u"门窗");
        Click(d, CNewFolderDlg::kOkButton);
        taken = Shoot(d, "new-folder-taken");
        Click(d, CNewFolderDlg::kCloseBox);
    };
    dialog.DoModal(nullptr);
    ExpectNameDialogLayout(fresh, Rgb(183, 183, 183));
    EXPECT_EQ(Count(fresh, 135, 49, 315, 69, Red), 0) << "no error";
    ExpectNameDialogLayout(taken, Rgb(235, 83, 80));
    EXPECT_GT(Count(taken, 135, 49, 315, 69, Red), 30) << "the error, right-aligned";
    EXPECT_EQ(Count(taken, 135, 49, 180, 69, Red), 0) << "the error, right-aligned";
}

void FavoritesDlgShotTest::ShootRenameBlock() {
    QImage shot;
    Scripted<CModifyFolderDlg> dialog(Access(), m_index, CModifyFolderDlg::Kind::Block,
                                      m_index.Root() / "门窗", u"Gate.DWG");
    dialog.script = [&](Scripted<CModifyFolderDlg>& d) {
        shot = Shoot(d, "rename-block");
        Click(d, CModifyFolderDlg::kCloseBox);
    };
    dialog.DoModal(nullptr);
    ExpectNameDialogLayout(shot, Rgb(183, 183, 183));
}

void FavoritesDlgShotTest::ShootShare() {
    QImage offered, sharing, shared;
    Scripted<CShareDWGblockDlg> dialog(Access(), {u"家具", u"门窗"});
    dialog.UseTimers(m_timers);
    dialog.script = [&](Scripted<CShareDWGblockDlg>& d) {
        offered = Shoot(d, "share-offered");
        Click(d, CShareDWGblockDlg::kShareButton);
        m_timers.Advance(4000);
        sharing = Shoot(d, "share-sharing");
        testsupport::PumpUntil(
            [&] { return m_timers.IsRunning(&d, CShareDWGblockDlg::kFinishTimer); });
        m_timers.Advance(2000);
        testsupport::PumpUntil([&] { return d.ShareState() == CShareDWGblockDlg::State::Shared; });
        shared = Shoot(d, "share-shared");
        Click(d, CShareDWGblockDlg::kCancelButton);
    };
    dialog.DoModal(nullptr);
    for (const QImage* shot : {&offered, &sharing, &shared}) {
        EXPECT_EQ(shot->width(), Px(250));
        EXPECT_EQ(shot->height(), Px(354));
        EXPECT_TRUE(Near(At(*shot, 0, 200), Rgb(193, 193, 194))) << "border";
        EXPECT_TRUE(Near(At(*shot, 200, 15), Rgb(242, 243, 245))) << "title strip";
        EXPECT_TRUE(Near(At(*shot, 70, 314), Rgb(242, 243, 245), 4)) << "取消 or 关闭";
    }
    EXPECT_TRUE(Blue(At(offered, 70, 280))) << "分享";
    EXPECT_TRUE(Near(At(offered, 77, 226), Rgb(153, 153, 153), 8)) << "the kind box";
    EXPECT_TRUE(Near(At(offered, 161, 225), Rgb(136, 136, 136), 8)) << "its triangle";
    EXPECT_GT(Count(offered, 84, 214, 152, 238, Dark), 20) << "the chosen kind";
    EXPECT_TRUE(White(At(offered, 200, 235))) << "no bar yet";

    EXPECT_TRUE(White(At(sharing, 70, 280))) << "分享 hidden";
    EXPECT_TRUE(White(At(sharing, 77, 226))) << "the kind box gone";
    EXPECT_TRUE(Near(At(sharing, 200, 235), Rgb(193, 193, 194), 8)) << "the bar's background";
    EXPECT_GT(Count(sharing, 0, 188, 250, 228, Dark), 30) << "正在分享";

    EXPECT_TRUE(Blue(At(shared, 200, 235))) << "the bar full";
    EXPECT_GT(Count(shared, 0, 188, 250, 228, Blue), 20) << "the success icon";
    EXPECT_GT(Count(shared, 0, 138, 250, 178, Dark), 30) << "感谢您的分享";
}

void FavoritesDlgShotTest::ShootShareFailed() {
    m_service.AddFault(favoritestest::Fault("/gallery/sharef", service::FaultKind::Status500));
    QImage failed;
    Scripted<CShareDWGblockDlg> dialog(Access(), {u"家具"});
    dialog.UseTimers(m_timers);
    dialog.script = [&](Scripted<CShareDWGblockDlg>& d) {
        Click(d, CShareDWGblockDlg::kShareButton);
        m_timers.Advance(3000);
        testsupport::PumpUntil([&] { return d.ShareState() == CShareDWGblockDlg::State::Failed; });
        failed = Shoot(d, "share-failed");
        Click(d, CShareDWGblockDlg::kCloseBox);
    };
    dialog.DoModal(nullptr);
    m_service.ClearFaults();
    EXPECT_TRUE(Blue(At(failed, 70, 280))) << "重新分享";
    EXPECT_GT(Count(failed, 0, 188, 250, 228, Red), 20) << "the failure icon";
    EXPECT_GT(Count(failed, 0, 188, 250, 228, Dark), 30) << "分享失败，请检查网络";
}

TEST_F(FavoritesDlgShotTest, Rate1) {
    ShootAtRate(u"1");
}

TEST_F(FavoritesDlgShotTest, Rate2) {
    ShootAtRate(u"2");
}

} // namespace
