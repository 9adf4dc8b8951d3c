#include <gtest/gtest.h>

#include <filesystem>

#include "base/DataFolders.h"
#include "base/FileTitle.h"
#include "xml/TextWidth.h"

namespace {

TEST(FileTitleTest, TakesTheLastComponent) {
    struct Case {
        std::u16string path;
        bool keep;
        std::u16string title;
    } cases[] = {
        {u"/a.b/c", false, u"c"},
        {u"/x/y.dwg", false, u"y"},
        {u"/x/y.dwg", true, u"y.dwg"},
        {u"y.dwg", false, u"y.dwg"},
        {u"/x/", false, u""},
        {u"/x/.hidden", false, u""},
        {u"/图库/门窗/单开门.dwg", false, u"单开门"},
        {u"/x/y.tar.gz", false, u"y.tar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::FileTitle(c.path, c.keep), c.title);
}

TEST(TextWidthTest, CountsDoubleByteCharactersAsWide) {
    struct Case {
        std::u16string text;
        int wide, narrow;
    } cases[] = {
        {u"", 0, 0},           {u"ab门窗", 2, 2}, {u"DWG", 0, 3}, {u"（快捷开关：Ctrl+Tab）", 7, 8},
        {u"\U0001F600", 2, 0}, // four bytes in the ANSI code page: both units wide
    };
    for (const Case& c : cases) {
        xml::WidthClasses classes = xml::ClassifyWidths(c.text);
        EXPECT_EQ(classes.wide, c.wide);
        EXPECT_EQ(classes.narrow, c.narrow);
    }
    EXPECT_EQ(xml::EstimateTextWidth(u"ab门窗", 18, 9), 2 * 18 + 2 * 9);
}

TEST(FoldersTest, ChoosesTheDocumentsFolder) {
    std::filesystem::path existing = std::filesystem::temp_directory_path();
    std::filesystem::path missing = existing / "velmora-no-such-folder";
    std::u16string existingText = existing.u16string();

    base::DocumentsChoice configured = base::ChooseDocumentsFolder(existingText, missing);
    EXPECT_EQ(configured.folder, existing);
    EXPECT_FALSE(configured.clearSetting);

    base::DocumentsChoice shell = base::ChooseDocumentsFolder(u"", existing);
    EXPECT_EQ(shell.folder, existing);
    EXPECT_FALSE(shell.clearSetting);

    // A stale override falls back to the shell's answer; a missing shell folder is still used
    // but the override is cleared so that the next start looks again.
    base::DocumentsChoice stale = base::ChooseDocumentsFolder(missing.u16string(), missing);
    EXPECT_EQ(stale.folder, missing);
    EXPECT_TRUE(stale.clearSetting);
}

} // namespace
