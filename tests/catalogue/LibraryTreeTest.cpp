#include "catalogue/LibraryTree.h"
#include "catalogue/FolderListing.h"

#include "base/TextConvert.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace catalogue {
namespace {

using net::test::TempFolder;
using net::test::WriteFile;

std::vector<std::string> Names(const std::vector<std::unique_ptr<LibraryNode>>& nodes) {
    std::vector<std::string> names;
    for (const auto& node : nodes)
        names.push_back(base::Utf16ToUtf8(node->name));
    return names;
}

std::vector<std::string> FileNames(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> names;
    for (const auto& path : paths)
        names.push_back(path.filename());
    return names;
}

void WriteShow(const std::filesystem::path& data, const std::vector<std::string>& names) {
    std::string text = "<root>";
    for (const auto& name : names)
        text += "<item>" + name + "</item>";
    WriteFile(data / "Show.xml", text + "</root>");
}

TEST(FolderListingTest, CollatesDigitsThenLatinThenHanByPinyin) {
    TempFolder temp;
    // 啊 (a), 白 (bai), 中 (zhong): phonetic order, after every Latin name.
    const std::vector<std::string> sorted = {"1.dwg", "9.dwg",  "a.DWG",  "B.dwg",
                                             "z.dwg", "啊.dwg", "白.dwg", "中.dwg"};
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        WriteFile(temp / *it, "x");
    WriteFile(temp / "A.dwgx", "x");
    WriteFile(temp / "dwg", "x");
    WriteFile(temp / "x.dwg" / "inner", "a folder is not a file");
    EXPECT_EQ(FileNames(ListDwgFiles(temp.Path())), sorted);
    std::filesystem::create_directory_symlink(temp / "x.dwg", temp / "linked");
    EXPECT_EQ(FileNames(ListSubFolders(temp.Path())),
              (std::vector<std::string>{"linked", "x.dwg"}));
    EXPECT_TRUE(ListDwgFiles(temp / "missing").empty());
}

TEST(FolderListingTest, LeavesOutNamesThatAreNotUtf8) {
    TempFolder temp;
    WriteFile(temp / "ok.dwg", "x");
    WriteFile(temp / "\xB0\xA1.dwg", "a GB18030 name");
    EXPECT_EQ(FileNames(ListDwgFiles(temp.Path())), std::vector<std::string>{"ok.dwg"});
}

TEST(LibraryTreeTest, GalleriesWithTheirFirst18SubCategories) {
    TempFolder temp;
    const auto data = temp / "Halvorsund";
    WriteShow(data, {"家具", "", "家具", "..", "空"});
    // 25 sub-folders listed in reverse; "s03" has no drawing and "s20" is beyond the first 18.
    std::vector<std::string> expected;
    for (int i = 25; i >= 1; --i) {
        char name[8];
        std::snprintf(name, sizeof name, "s%02d", i);
        const auto folder = data / "家具" / name;
        if (i == 3) {
            WriteFile(folder / "readme.txt", "x");
            continue;
        }
        WriteFile(folder / "A.DWG", "x");
        WriteFile(folder / "b.dwg", "x");
        WriteFile(folder / "A.dwgx", "x");
    }
    for (int i = 1; i <= 18; ++i)
        if (i != 3) {
            char name[8];
            std::snprintf(name, sizeof name, "s%02d", i);
            expected.push_back(name);
        }

    std::unique_ptr<LibraryNode> root;
    LoadLibraryTree(data, root);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name, u"Halvorsund");
    EXPECT_EQ(root->path, data);
    EXPECT_EQ(Names(root->folders), (std::vector<std::string>{"家具", "空"}));

    const LibraryNode* gallery = FindGallery(*root, u"家具");
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->owner, u"Halvorsund");
    EXPECT_EQ(gallery->parent, root.get());
    EXPECT_EQ(Names(gallery->folders), expected);
    const LibraryNode& first = *gallery->folders.front();
    EXPECT_EQ(first.owner, u"家具");
    EXPECT_EQ(first.path, data / "家具" / "s01");
    EXPECT_EQ(Names(first.files), (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(first.files[0]->owner, u"s01");
    EXPECT_EQ(first.files[0]->kind, u"file");
    EXPECT_EQ(first.files[0]->path, data / "家具" / "s01" / "A.DWG");
    EXPECT_EQ(first.files[0]->parent, &first);

    // A shown gallery without content gets its folder and no sub-categories.
    EXPECT_TRUE(std::filesystem::is_directory(data / "空"));
    EXPECT_TRUE(FindGallery(*root, u"空")->folders.empty());
    EXPECT_FALSE(std::filesystem::exists(temp / "Halvorsund" / ".." / ".." / "Show.xml"));
    EXPECT_EQ(FindGallery(*root, u"无"), nullptr);
}

TEST(LibraryTreeTest, RecentlyUsedFilesComeFirstAndAreChecked) {
    TempFolder temp;
    const auto data = temp / "Halvorsund";
    const std::string kept = (temp / "门 & 窗.DWG").native();
    WriteFile(kept, "x");
    WriteFile(temp / "plan.dxf", "x");
    WriteFile(data / "RecentlyUse.xml",
              "<root><Item path=\"" + (temp / "门 &amp; 窗.DWG").native() +
                  "\" des=\"say &quot;hi&quot;\" />\r<Item path=\"" + (temp / "plan.dxf").native() +
                  "\" des=\"\" />\r<Item path=\"" + (temp / "gone.dwg").native() +
                  "\" des=\"\" />\r<Item path=\"\" des=\"\" />\r</root>");
    std::unique_ptr<LibraryNode> root;
    LoadLibraryTree(data, root);
    ASSERT_EQ(root->files.size(), 1u);
    EXPECT_EQ(root->files[0]->name, u"门 & 窗");
    EXPECT_EQ(root->files[0]->path.native(), kept);
    EXPECT_EQ(root->files[0]->description, u"say \"hi\"");
    EXPECT_EQ(root->files[0]->owner, u"Halvorsund");
    EXPECT_TRUE(root->folders.empty());

    // A reload replaces the children of the same root.
    LibraryNode* const same = root.get();
    WriteShow(data, {"A"});
    LoadLibraryTree(data, root);
    EXPECT_EQ(root.get(), same);
    EXPECT_EQ(root->files.size(), 1u);
    EXPECT_EQ(Names(root->folders), std::vector<std::string>{"A"});
}

TEST(LibraryTreeTest, ResyncKeepsFavoritesAndExistingNodesInTheNewOrder) {
    TempFolder temp;
    const auto data = temp / "Halvorsund";
    WriteFile(data / "A" / "s" / "a.dwg", "x");
    WriteFile(data / "B" / "s" / "b.dwg", "x");
    WriteShow(data, {"A", "B"});
    std::unique_ptr<LibraryNode> root;
    LoadLibraryTree(data, root);
    root->Adopt(MakeNode(u"Halvorsund", u"我的收藏", data / "我的收藏", kKindDir));
    const LibraryNode* const nodeB = FindGallery(*root, u"B");
    // A drawing added after the load shows that B's node is kept, not read again.
    WriteFile(data / "B" / "s" / "later.dwg", "x");

    WriteShow(data, {"C", "B", "..", "C"});
    ResyncShownGalleries(data, *root);
    EXPECT_EQ(Names(root->folders), (std::vector<std::string>{"我的收藏", "C", "B"}));
    EXPECT_EQ(FindGallery(*root, u"B"), nodeB);
    EXPECT_EQ(nodeB->folders.front()->files.size(), 1u);
    EXPECT_EQ(FindGallery(*root, u"C")->parent, root.get());
    EXPECT_TRUE(std::filesystem::is_directory(data / "C"));
    EXPECT_FALSE(std::filesystem::exists(temp / "Show.xml"));
}

} // namespace
} // namespace catalogue
