#include "tools/skin/SkinChecker.h"
#include "tools/skin/SkinWriter.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SpriteCells.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace skin {
namespace {

// The pixel rectangle of a cell, or of its right neighbour, in the sheet at scale index i.
QRect Cell(SpriteId id, int scaleIndex, bool neighbour = false) {
    const SpriteCell& c = *FindCell(id);
    const float s = kImageScales[scaleIndex];
    const int side = ScaledUnits(s, c.size);
    return QRect(ScaledUnits(s, neighbour ? c.x + c.size : c.x), ScaledUnits(s, c.y), side, side);
}

// Loads a file of the folder, lets edit change it and saves it back in the given format.
void EditImage(const QDir& dir, const QString& name, const std::function<void(QImage&)>& edit,
               QImage::Format format = QImage::Format_ARGB32) {
    QImage image = QImage(dir.filePath(name)).convertToFormat(format);
    edit(image);
    ASSERT_TRUE(image.save(dir.filePath(name), "PNG"));
}

void Erase(QImage& image, const QRect& rect) {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect, Qt::transparent);
}

class SkinCheckerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_written = new QTemporaryDir;
        ASSERT_TRUE(s_written->isValid());
        ASSERT_EQ(SkinWriter::WriteAll(s_written->path()), QStringList());
    }
    static void TearDownTestSuite() { delete s_written; }

    // A fresh copy of the written folder that a case may damage; lives as long as the test.
    QDir FreshCopy() {
        m_copies.push_back(std::make_unique<QTemporaryDir>());
        const QDir from(s_written->path());
        const QDir to(m_copies.back()->path());
        for (const QString& name : from.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(from.filePath(name), to.filePath(name)));
        return to;
    }

    static QTemporaryDir* s_written;
    std::vector<std::unique_ptr<QTemporaryDir>> m_copies;
};

QTemporaryDir* SkinCheckerTest::s_written = nullptr;

TEST_F(SkinCheckerTest, WrittenFolderIsComplete) {
    EXPECT_EQ(SkinChecker::Check(s_written->path()), QStringList());
    EXPECT_EQ(QDir(s_written->path()).entryList(QDir::Files).size(),
              static_cast<qsizetype>(SkinFileList().size()));
}

struct Fault {
    const char* what;
    std::function<void(const QDir&)> damage;
    const char* expected; // a problem line must contain this
};

TEST_F(SkinCheckerTest, FindsEveryKindOfDamage) {
    const Fault faults[] = {
        {"missing background", [](const QDir& d) { QDir(d).remove("main_3.png"); },
         "main_3.png: missing"},
        {"text instead of a picture",
         [](const QDir& d) {
             QFile f(d.filePath("scroll_133.png"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a picture");
         },
         "scroll_133.png: not a readable picture"},
        {"placeholder one pixel narrow",
         [](const QDir& d) {
             QImage(92, 78, QImage::Format_RGB888).save(d.filePath("placeholder_140.png"));
         },
         "92 x 78 pixels, expected 93 x 78"},
        {"placeholder with alpha",
         [](const QDir& d) { EditImage(d, "placeholder_141.png", [](QImage&) {}); },
         "placeholder_141.png: has an alpha channel"},
        {"opaque sprite sheet",
         [](const QDir& d) {
             EditImage(
                 d, "images_1.png", [](QImage&) {}, QImage::Format_RGB888);
         },
         "images_1.png: has no alpha channel"},
        {"erased tool icon",
         [](const QDir& d) {
             EditImage(d, "images_2.png", [](QImage& i) { Erase(i, Cell(SpriteId::AddBlock, 1)); });
         },
         "images_2.png: cell (44,72) size 14 is empty"},
        {"erased disabled picture",
         [](const QDir& d) {
             EditImage(d, "images_3.png",
                       [](QImage& i) { Erase(i, Cell(SpriteId::DeleteBlock, 2, true)); });
         },
         "cell (100,72) size 14: the picture to its right is empty"},
        {"hover picture equal to the normal one",
         [](const QDir& d) {
             EditImage(d, "images_4.png", [](QImage& i) {
                 const QImage normal = i.copy(Cell(SpriteId::Close, 3));
                 QPainter p(&i);
                 p.setCompositionMode(QPainter::CompositionMode_Source);
                 p.drawImage(Cell(SpriteId::Close, 3, true).topLeft(), normal);
             });
         },
         "cell (160,88) size 16: the picture to its right is the same"},
        {"paint between cells",
         [](const QDir& d) {
             EditImage(d, "images_1.png", [](QImage& i) { i.setPixel(300, 20, 0xff000000); });
         },
         "images_1.png: paint outside every cell at pixel (300,20)"},
        {"erased picture that two cells share",
         [](const QDir& d) {
             EditImage(d, "images_1.png",
                       [](QImage& i) { Erase(i, Cell(SpriteId::NetworkBroken, 0)); });
         },
         "cell (363,0) size 70 is empty"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        const QDir dir = FreshCopy();
        fault.damage(dir);
        const QStringList problems = SkinChecker::Check(dir.path());
        ASSERT_FALSE(problems.isEmpty());
        EXPECT_TRUE(problems.join('\n').contains(QString::fromUtf8(fault.expected)))
            << problems.join('\n').toStdString();
    }
}

TEST(SkinFilesTest, PlaceholderFollowsTheImageScaleRoundedUp) {
    const struct {
        float scale;
        const char* name;
        int width, height;
    } cases[] = {{1.0f, "placeholder_139.png", 62, 52},
                 {1.5f, "placeholder_140.png", 93, 78},
                 {2.5f, "placeholder_141.png", 155, 130},
                 {3.5f, "placeholder_142.png", 217, 182}};
    const auto files = SkinFileList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceholderFileName(c.scale), c.name);
        const auto it = std::find_if(files.begin(), files.end(),
                                     [&](const SkinFile& f) { return f.name == c.name; });
        ASSERT_NE(it, files.end());
        EXPECT_EQ(it->width, c.width);
        EXPECT_EQ(it->height, c.height);
        EXPECT_EQ(it->format, PixelFormat::Rgb24);
    }
}

TEST(SkinFilesTest, ResourceNumbersNameTheirFiles) {
    const struct {
        int resource;
        const char* name;
    } cases[] = {{128, "icon.png"},
                 {129, "scroll_129.png"},
                 {133, "scroll_133.png"},
                 {135, "scroll_135.png"},
                 {139, "placeholder_139.png"},
                 {142, "placeholder_142.png"},
                 {0, ""},
                 {136, ""},
                 {143, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceFileName(c.resource), c.name) << c.resource;
}

} // namespace
} // namespace skin
