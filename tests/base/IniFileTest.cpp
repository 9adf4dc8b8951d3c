#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/IniFile.h"
#include "tests/support/TestFolders.h"

using namespace base;

namespace {

class IniFile : public testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::FreshFolder("ini");
        file = folder / "version.ini";
    }
    void Write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    std::string Read() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    std::filesystem::path folder;
    std::filesystem::path file;
};

const char kSample[] = "[version]\n"
                       "Gallery A = 3\n"
                       "quoted=\"  padded  \"\n"
                       "empty=\n"
                       "\n"
                       "[Other]\n"
                       "; a comment=not a key\n"
                       "n=-42x\n"
                       "big=4294967297\n"
                       "word=abc\n"
                       "[version]\n"
                       "late=1\n";

TEST_F(IniFile, ReadsValuesWithTheClassicRules) {
    Write(kSample);
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* expected;
    } cases[] = {
        {u"version", u"Gallery A", u"3"},
        {u"VERSION", u"gallery a", u"3"},       // names ignore ASCII case
        {u" version ", u" Gallery A ", u"3"},   // and surrounding blanks
        {u"version", u"quoted", u"  padded  "}, // one pair of quotes comes off
        {u"version", u"empty", u""},            // present but empty is not the default
        {u"version", u"missing", u"dflt"},      // missing key
        {u"nosuch", u"Gallery A", u"dflt"},     // missing section
        {u"version", u"late", u"dflt"},         // the first of duplicate sections counts
        {u"other", u"; a comment", u"dflt"},    // comments are not keys
        {u"Other", u"word", u"abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetProfileString(file, c.section, c.key, u"dflt"), c.expected)
            << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
    EXPECT_EQ(GetProfileString(folder / "absent.ini", u"version", u"Gallery A", u"dflt"), u"dflt");
}

TEST_F(IniFile, ReadsIntegersFromLeadingDigits) {
    Write("[s]\na=12abc\nb=-42x\nc=+7\nd=abc\ne= 15 \nf=\ng=4294967297\n");
    struct Case {
        const char16_t* key;
        int expected;
    } cases[] = {{u"a", 12}, {u"b", -42}, {u"c", 7},          {u"d", 0},
                 {u"e", 15}, {u"f", 0},   {u"g", 2147483647}, {u"missing", -1}}; // g saturates
    for (const Case& c : cases)
        EXPECT_EQ(GetProfileInt(file, u"s", c.key, -1), c.expected);
    EXPECT_EQ(GetProfileInt(folder / "absent.ini", u"s", u"a", -2), -2);
}

TEST_F(IniFile, WritesKeepOrderAndReplaceInPlace) {
    ASSERT_TRUE(WriteProfileString(file, u"version", u"b", u"1")); // creates the file
    ASSERT_TRUE(WriteProfileString(file, u"version", u"a", u"2"));
    ASSERT_TRUE(WriteProfileString(file, u"Other", u"x", u"3"));
    ASSERT_TRUE(WriteProfileString(file, u"VERSION", u"B", u"4")); // replaces b in place
    ASSERT_TRUE(WriteProfileString(file, u"version", u"c", u"5")); // at the end of its section
    EXPECT_EQ(Read(), "[version]\nb=4\na=2\nc=5\n\n[Other]\nx=3\n");
}

TEST_F(IniFile, NullValueDeletesAKeyAndNullKeyDeletesASection) {
    Write("[a]\nk1=1\nk2=2\n\n[b]\nk=3\n[c]\nk=4\n");
    ASSERT_TRUE(WriteProfileString(file, u"A", u"K1", std::nullopt));
    EXPECT_EQ(Read(), "[a]\nk2=2\n\n[b]\nk=3\n[c]\nk=4\n");
    ASSERT_TRUE(WriteProfileString(file, u"b", std::nullopt, std::nullopt));
    EXPECT_EQ(Read(), "[a]\nk2=2\n\n[c]\nk=4\n");
    EXPECT_EQ(GetProfileString(file, u"c", u"k", u""), u"4");
    // Deleting what is not there succeeds and changes nothing, not even a missing file.
    EXPECT_TRUE(WriteProfileString(file, u"nosuch", u"k", std::nullopt));
    EXPECT_TRUE(WriteProfileString(file, u"nosuch", std::nullopt, std::nullopt));
    EXPECT_EQ(Read(), "[a]\nk2=2\n\n[c]\nk=4\n");
    EXPECT_TRUE(WriteProfileString(folder / "absent.ini", u"s", std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.ini"));
}

TEST_F(IniFile, ChineseNamesAndValuesRoundTripAsUtf8) {
    ASSERT_TRUE(WriteProfileString(file, u"OldCollect", u"TIP", u"我的收藏"));
    ASSERT_TRUE(WriteProfileString(file, u"version", u"建筑图库", u"第3版"));
    EXPECT_EQ(GetProfileString(file, u"OldCollect", u"TIP", u""), u"我的收藏");
    EXPECT_EQ(GetProfileString(file, u"version", u"建筑图库", u""), u"第3版");
    EXPECT_NE(Read().find("TIP=\xE6\x88\x91"), std::string::npos) << "stored as UTF-8";
}

TEST_F(IniFile, KeepsAByteOrderMarkedCrLfFileReadable) {
    Write("\xEF\xBB\xBF[version]\r\nA=1\r\n");
    EXPECT_EQ(GetProfileString(file, u"version", u"A", u""), u"1");
    ASSERT_TRUE(WriteProfileString(file, u"version", u"B", u"2"));
    EXPECT_EQ(Read(), "[version]\r\nA=1\r\nB=2\r\n");
}

TEST_F(IniFile, AWriteLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(WriteProfileString(file, u"s", u"k", u"v"));
    ASSERT_TRUE(WriteProfileString(file, u"s", u"k", std::nullopt));
    ASSERT_TRUE(WriteProfileString(file, u"s", std::nullopt, std::nullopt));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"version.ini"});
}

TEST_F(IniFile, NamesAndValuesThatWouldBreakTheFileAreRefused) {
    Write("[version]\na=1\n");
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {u"version", u"a", u"2\n[other]\nb=3"},
        {u"version", u"a", u"2\r"},
        {u"version", u"x=y", u"2"},
        {u"version", u"[x]", u"2"},
        {u"version", u";x", u"2"},
        {u"ver]sion", u"a", u"2"},
        {u"version\n", u"a", u"2"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(WriteProfileString(file, c.section, c.key, c.value)) << Read();
    EXPECT_EQ(Read(), "[version]\na=1\n");
    EXPECT_TRUE(WriteProfileString(file, u"version", u"a", u"x=y;z[w]")) << "fine in a value";
    EXPECT_EQ(GetProfileString(file, u"version", u"a", u""), u"x=y;z[w]");
}

TEST_F(IniFile, AWriteIntoAMissingFolderFailsCleanly) {
    EXPECT_FALSE(WriteProfileString(folder / "no" / "such.ini", u"s", u"k", u"v"));
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

} // namespace
