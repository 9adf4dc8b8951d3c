#include "favorites/FavoritesReplies.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

struct FolderListCase {
    const char* name;
    std::u16string reply;
    ReplyForm form;
    std::vector<FolderEntry> folders;
};

void PrintTo(const FolderListCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderListTest : public testing::TestWithParam<FolderListCase> {};

TEST_P(FolderListTest, ReadsFoldersInReplyOrder) {
    const FolderListReply read = ReadFolderList(GetParam().reply);
    EXPECT_EQ(read.form, GetParam().form);
    EXPECT_EQ(read.folders, GetParam().folders);
}

const FolderListCase kFolderListCases[] = {
    {"TwoFolders",
     u"<?xml version=\"1.0\"?><root><favorites favorites_id=\"11\" favorites_name=\"收藏夹1\"/>"
     u"<favorites favorites_id=\"12\" favorites_name=\"门窗\"></favorites></root>",
     ReplyForm::Root,
     {{u"11", u"收藏夹1"}, {u"12", u"门窗"}}},
    {"OtherElementsSkipped",
     u"<root><x favorites_id=\"1\"/><favorites favorites_id=\"2\" favorites_name=\"b\"/>"
     u"<dwg dwg_id=\"3\"/></root>",
     ReplyForm::Root,
     {{u"2", u"b"}}},
    {"MissingAttributesReadEmpty",
     u"<root><favorites/><favorites favorites_name=\"n\"/></root>",
     ReplyForm::Root,
     {{u"", u""}, {u"", u"n"}}},
    {"EntitiesDecoded",
     u"<root><favorites favorites_id=\"1\" favorites_name=\"a&amp;b\"/></root>",
     ReplyForm::Root,
     {{u"1", u"a&b"}}},
    {"NestedFoldersNotRead",
     u"<root><group><favorites favorites_id=\"1\" favorites_name=\"a\"/></group></root>",
     ReplyForm::Root,
     {}},
    {"RootWithoutFolders", u"<root/>", ReplyForm::Root, {}},
    {"RootNotRootGivesNoFolders",
     u"<list><favorites favorites_id=\"1\" favorites_name=\"a\"/></list>",
     ReplyForm::NoRoot,
     {}},
    {"EmptyIsAWordNotXml", u"empty", ReplyForm::NotXml, {}},
    {"EmptyReply", u"", ReplyForm::NotXml, {}},
    {"CutShort",
     u"<root><favorites favorites_id=\"1\" favorites_name=\"a\"/>",
     ReplyForm::NotXml,
     {}},
    {"TwoTopElements", u"<root/><root/>", ReplyForm::NotXml, {}},
};

INSTANTIATE_TEST_SUITE_P(Replies, FolderListTest, testing::ValuesIn(kFolderListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockListTest, ReadsEveryFieldAndTellsTheForms) {
    const BlockListReply read = ReadBlockList(
        u"<root><dwg dwg_id=\"5\" filename=\"门.dwg\" dwg_url=\"http://h/d?a=1&amp;b=2\""
        u" dwg_info=\"opaque\"/><favorites/><dwg filename=\"b.dwg\"/></root>");
    EXPECT_EQ(read.form, ReplyForm::Root);
    EXPECT_EQ(read.blocks,
              (std::vector<BlockEntry>{{u"5", u"门.dwg", u"http://h/d?a=1&b=2", u"opaque"},
                                       {u"", u"b.dwg", u"", u""}}));
    EXPECT_EQ(ReadBlockList(u"<root></root>").form, ReplyForm::Root);
    EXPECT_EQ(ReadBlockList(u"<blocks><dwg dwg_id=\"1\"/></blocks>").form, ReplyForm::NoRoot);
    EXPECT_TRUE(ReadBlockList(u"<blocks><dwg dwg_id=\"1\"/></blocks>").blocks.empty());
    EXPECT_EQ(ReadBlockList(u"success").form, ReplyForm::NotXml);
}

TEST(ReplyWordTest, WordsAreWholeAndCaseSensitive) {
    const struct {
        std::u16string_view reply;
        ReplyWord word;
    } cases[] = {
        {u"empty", ReplyWord::Empty},
        {u"success", ReplyWord::Success},
        {u"error", ReplyWord::Error},
        {u"favorites is exist", ReplyWord::FavoritesExist},
        {u"file is not exist", ReplyWord::FileNotExist},
        {u"filename is exist", ReplyWord::FilenameExist},
        {u"0", ReplyWord::Zero},
        {u"1", ReplyWord::One},
        {u"2", ReplyWord::Two},
        {u"3", ReplyWord::Three},
        {u"Empty", ReplyWord::Other},
        {u"empty ", ReplyWord::Other},
        {u"success\n", ReplyWord::Other},
        {u"10", ReplyWord::Other},
        {u"", ReplyWord::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordOf(c.reply), c.word) << std::string(c.reply.begin(), c.reply.end());
}

TEST(CollectionReplyTest, EmptyIsAWordAndAnythingElseIsAList) {
    EXPECT_TRUE(ReadCollectionReply(u"empty").empty);
    EXPECT_EQ(ReadCollectionReply(u"empty").list.form, ReplyForm::NotXml);
    const CollectionReply listed =
        ReadCollectionReply(u"<root><favorites favorites_id=\"1\" favorites_name=\"a\"/></root>");
    EXPECT_FALSE(listed.empty);
    EXPECT_EQ(listed.list.folders, (std::vector<FolderEntry>{{u"1", u"a"}}));
    EXPECT_FALSE(ReadCollectionReply(u"<empty/>").empty);
    EXPECT_EQ(ReadCollectionReply(u"<empty/>").list.form, ReplyForm::NoRoot);
}

TEST(AddFolderReplyTest, XmlIsTriedBeforeTheWords) {
    const AddFolderReply added =
        ReadAddFolderReply(u"<root><favorites favorites_id=\"3\" favorites_name=\"c\"/></root>");
    EXPECT_EQ(added.outcome, AddFolderOutcome::Added);
    EXPECT_EQ(added.folders, (std::vector<FolderEntry>{{u"3", u"c"}}));
    // XML without "root" is still no refusal: it lists no folder.
    EXPECT_EQ(ReadAddFolderReply(u"<error/>").outcome, AddFolderOutcome::Added);
    EXPECT_EQ(ReadAddFolderReply(u"favorites is exist").outcome, AddFolderOutcome::NameTaken);
    EXPECT_EQ(ReadAddFolderReply(u"error").outcome, AddFolderOutcome::Refused);
    EXPECT_EQ(ReadAddFolderReply(u"").outcome, AddFolderOutcome::Other);
    EXPECT_EQ(ReadAddFolderReply(u"<root>").outcome, AddFolderOutcome::Other);
}

TEST(OperationRepliesTest, EachCallReadsItsWords) {
    EXPECT_EQ(ReadRenameFolderReply(u"favorites is exist"), RenameFolderOutcome::NameTaken);
    EXPECT_EQ(ReadRenameFolderReply(u"error"), RenameFolderOutcome::Refused);
    EXPECT_EQ(ReadRenameFolderReply(u"anything"), RenameFolderOutcome::Renamed);
    EXPECT_EQ(ReadRenameFolderReply(u""), RenameFolderOutcome::Renamed);

    EXPECT_EQ(ReadDeleteReply(u"success"), Answer::Success);
    EXPECT_EQ(ReadDeleteReply(u"Success"), Answer::Refused);
    EXPECT_EQ(ReadDeleteReply(u""), Answer::Refused);

    EXPECT_EQ(ReadMoveReply(u"success"), MoveOutcome::Moved);
    EXPECT_EQ(ReadMoveReply(u"filename is exist"), MoveOutcome::NameTaken);
    EXPECT_EQ(ReadMoveReply(u"error"), MoveOutcome::Failed);

    EXPECT_TRUE(IsBusyReply(u"1"));
    EXPECT_FALSE(IsBusyReply(u"0"));
    EXPECT_FALSE(IsBusyReply(u"success"));
    EXPECT_FALSE(IsBusyReply(u" 1"));
}

TEST(CollectReplyTest, SameNameWithForceSetIsSuccess) {
    const struct {
        std::u16string_view reply;
        ForceFlag force;
        CollectOutcome outcome;
    } cases[] = {
        {u"1", ForceFlag::Zero, CollectOutcome::Collected},
        {u"2", ForceFlag::Zero, CollectOutcome::SameName},
        {u"2", ForceFlag::False, CollectOutcome::SameName},
        {u"2", ForceFlag::One, CollectOutcome::Collected},
        {u"2", ForceFlag::True, CollectOutcome::Collected},
        {u"3", ForceFlag::One, CollectOutcome::Failed},
        {u"3", ForceFlag::False, CollectOutcome::Failed},
        {u"", ForceFlag::True, CollectOutcome::Other},
        {u"success", ForceFlag::Zero, CollectOutcome::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadCollectReply(c.reply, c.force), c.outcome)
            << std::string(c.reply.begin(), c.reply.end()) << " " << int(c.force);
}

TEST(RenameBlockReplyTest, ListNoRootAndUnknownBlockAreTold) {
    const RenameBlockReply renamed = ReadRenameBlockReply(
        u"<root><dwg dwg_id=\"7\" filename=\"new.dwg\" dwg_url=\"u\" dwg_info=\"i\"/></root>");
    EXPECT_EQ(renamed.outcome, RenameBlockOutcome::Renamed);
    EXPECT_EQ(renamed.blocks, (std::vector<BlockEntry>{{u"7", u"new.dwg", u"u", u"i"}}));
    EXPECT_EQ(ReadRenameBlockReply(u"<list/>").outcome, RenameBlockOutcome::NoRoot);
    EXPECT_EQ(ReadRenameBlockReply(u"file is not exist").outcome, RenameBlockOutcome::UnknownBlock);
    EXPECT_EQ(ReadRenameBlockReply(u"error").outcome, RenameBlockOutcome::Other);
}

TEST(ForceTextTest, KeepsEachCallersSpelling) {
    EXPECT_EQ(ForceText(ForceFlag::Zero), u"0");
    EXPECT_EQ(ForceText(ForceFlag::One), u"1");
    EXPECT_EQ(ForceText(ForceFlag::True), u"true");
    EXPECT_EQ(ForceText(ForceFlag::False), u"false");
}

} // namespace
} // namespace favorites
