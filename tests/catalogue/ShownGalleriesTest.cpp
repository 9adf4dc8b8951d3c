#include "catalogue/ShownGalleries.h"
#include "catalogue/ShownSelection.h"

#include "base/TextConvert.h"
#include "tests/net/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace catalogue {
namespace {

using net::test::ReadFile;
using net::test::TempFolder;
using net::test::WriteFile;

// A "Show.xml" holding these item texts.
std::string ShowFile(const std::vector<std::string>& names) {
    std::string text = "<root>\r\n";
    for (const auto& name : names)
        text += "<item describe=\"d\">" + name + "</item>\r\n";
    return text + "</root>\r\n";
}

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back("G" + std::to_string(i));
    return names;
}

std::vector<std::u16string> Texts(const std::vector<std::string>& names) {
    std::vector<std::u16string> texts;
    for (const auto& name : names)
        texts.push_back(base::Utf8ToUtf16(name));
    return texts;
}

TEST(ShownGalleriesTest, ReadsAtMost101DistinctSafeNames) {
    struct Case {
        const char* what;
        std::vector<std::string> items;
        std::vector<std::string> shown;
    };
    const auto first101 = Numbered(101);
    const Case cases[] = {
        {.what = "order kept", .items = {"B", "图库", "A"}, .shown = {"B", "图库", "A"}},
        {.what = "120 items", .items = Numbered(120), .shown = first101},
        {.what = "empty and repeated names do not count",
         .items = {"", "A", "A", "B"},
         .shown = {"A", "B"}},
        {.what = "unsafe names are skipped",
         .items = {"..", "a/b", "a\\b", ".", "ok"},
         .shown = {"ok"}},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        WriteFile(temp / "Show.xml", ShowFile(c.items));
        EXPECT_EQ(ReadShownGalleries(temp.Path()), Texts(c.shown)) << c.what;
    }
    TempFolder empty;
    EXPECT_TRUE(ReadShownGalleries(empty.Path()).empty());
}

TEST(ShownGalleriesTest, UnsafeNamesAndEmptyOnesDoNotFillTheLimit) {
    std::vector<std::string> items = {"", "..", "x/y"};
    for (const auto& name : Numbered(101))
        items.push_back(name);
    TempFolder temp;
    WriteFile(temp / "Show.xml", ShowFile(items));
    EXPECT_EQ(ReadShownGalleries(temp.Path()), Texts(Numbered(101)));
}

TEST(AddShownGalleryTest, AddsOnceWithinTheLimit) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> before{}; // no file when empty
        std::u16string name;
        AddShownResult result;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {.what = "no file yet", .name = u"新", .result = AddShownResult::Added, .after = {"新"}},
        {.what = "appended",
         .before = {{"A"}},
         .name = u"B",
         .result = AddShownResult::Added,
         .after = {"A", "B"}},
        {.what = "already shown",
         .before = {{"A", "B"}},
         .name = u"A",
         .result = AddShownResult::AlreadyShown,
         .after = {"A", "B"}},
        {.what = "100 items take one more",
         .before = Numbered(100),
         .name = u"G101",
         .result = AddShownResult::Added,
         .after = Numbered(101)},
        {.what = "the 102nd name",
         .before = Numbered(101),
         .name = u"new",
         .result = AddShownResult::LimitReached,
         .after = Numbered(101)},
        {.what = "a listed name beyond the limit",
         .before = Numbered(120),
         .name = u"G110",
         .result = AddShownResult::AlreadyShown,
         .after = Numbered(120)},
        {.what = "unsafe name",
         .before = {{"A"}},
         .name = u"../x",
         .result = AddShownResult::Refused,
         .after = {"A"}},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const auto data = temp / "Halvorsund";
        if (c.before)
            WriteFile(data / "Show.xml", ShowFile(*c.before));
        EXPECT_EQ(AddShownGallery(data, c.name), c.result) << c.what;
        auto shown = Texts(c.after);
        shown.resize(std::min<size_t>(shown.size(), 101));
        EXPECT_EQ(ReadShownGalleries(data), shown) << c.what;
    }
}

TEST(AddShownGalleryTest, KeepsAFileItCannotRead) {
    TempFolder temp;
    const std::string broken = "<list><item>A</item>";
    WriteFile(temp / "Show.xml", broken);
    EXPECT_EQ(AddShownGallery(temp.Path(), u"B"), AddShownResult::Refused);
    EXPECT_EQ(ReadFile(temp / "Show.xml"), broken);
}

TEST(ShownSelectionTest, KeepsTheOrderOfChoice) {
    TempFolder temp;
    ShownSelection selection;
    EXPECT_TRUE(selection.Toggle(u"A", u"a"));
    EXPECT_TRUE(selection.Toggle(u"B", u"b"));
    EXPECT_FALSE(selection.Toggle(u"A", u"a"));
    EXPECT_TRUE(selection.Toggle(u"C", u"c & <d>"));
    EXPECT_EQ(selection.Items(), (ShownSelection::Entries{{u"002B", u"b"}, {u"003C", u"c & <d>"}}));
    ASSERT_TRUE(selection.Save(temp / "Halvorsund"));
    EXPECT_EQ(ReadShownGalleries(temp / "Halvorsund"), (std::vector<std::u16string>{u"B", u"C"}));

    // Read back, the file numbers its items afresh; a new choice goes after them.
    ShownSelection again = ShownSelection::Read(temp / "Halvorsund");
    EXPECT_EQ(again.Items(), (ShownSelection::Entries{{u"001B", u"b"}, {u"002C", u"c & <d>"}}));
    EXPECT_TRUE(again.IsSelected(u"C"));
    EXPECT_FALSE(again.IsSelected(u"A"));
    EXPECT_TRUE(again.Toggle(u"A", u""));
    EXPECT_EQ(again.Items().rbegin()->first, u"003A");
}

TEST(ShownSelectionTest, StartsEmptyWithoutAReadableFile) {
    TempFolder temp;
    EXPECT_TRUE(ShownSelection::Read(temp.Path()).Items().empty());
    WriteFile(temp / "Show.xml", "<root><item>A</item>");
    EXPECT_TRUE(ShownSelection::Read(temp.Path()).Items().empty());
}

} // namespace
} // namespace catalogue
