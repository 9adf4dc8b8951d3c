#include "favorites/FavoritesReplies.h"

#include "xml/XmlDoc.h"

#include <utility>

namespace favorites {
namespace {

// Reads one entry per element named `entry` under "root". The form tells a reply that is not XML
// from one without "root", which callers treat differently.
template <typename Entry, typename ReadEntry>
ReplyForm ReadList(std::u16string reply, std::u16string_view entry, std::vector<Entry>& into,
                   ReadEntry read) {
    xml::XmlDoc doc;
    if (reply.empty() || !doc.SetText(std::move(reply)))
        return ReplyForm::NotXml;
    if (!doc.FindElement(u"root"))
        return ReplyForm::NoRoot;
    doc.EnterElement();
    while (doc.FindElement(entry))
        into.push_back(read(doc));
    doc.LeaveElement();
    return ReplyForm::Root;
}

} // namespace

FolderListReply ReadFolderList(std::u16string reply) {
    FolderListReply list;
    list.form = ReadList(std::move(reply), u"favorites", list.folders, [](xml::XmlDoc& doc) {
        return FolderEntry{doc.GetAttribute(u"favorites_id"), doc.GetAttribute(u"favorites_name")};
    });
    return list;
}

BlockListReply ReadBlockList(std::u16string reply) {
    BlockListReply list;
    list.form = ReadList(std::move(reply), u"dwg", list.blocks, [](xml::XmlDoc& doc) {
        return BlockEntry{doc.GetAttribute(u"dwg_id"), doc.GetAttribute(u"filename"),
                          doc.GetAttribute(u"dwg_url"), doc.GetAttribute(u"dwg_info")};
    });
    return list;
}

ReplyWord WordOf(std::u16string_view reply) {
    static constexpr std::pair<std::u16string_view, ReplyWord> kWords[] = {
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
    };
    for (const auto& [text, word] : kWords)
        if (reply == text)
            return word;
    return ReplyWord::Other;
}

std::u16string_view ForceText(ForceFlag force) {
    switch (force) {
    case ForceFlag::Zero:
        return u"0";
    case ForceFlag::One:
        return u"1";
    case ForceFlag::True:
        return u"true";
    case ForceFlag::False:
        return u"false";
    }
    return u"0";
}

CollectionReply ReadCollectionReply(std::u16string reply) {
    CollectionReply read;
    read.empty = WordOf(reply) == ReplyWord::Empty;
    if (!read.empty)
        read.list = ReadFolderList(std::move(reply));
    return read;
}

AddFolderReply ReadAddFolderReply(std::u16string reply) {
    const ReplyWord word = WordOf(reply);
    FolderListReply list = ReadFolderList(std::move(reply));
    if (list.form != ReplyForm::NotXml)
        return {AddFolderOutcome::Added, std::move(list.folders)};
    if (word == ReplyWord::FavoritesExist)
        return {AddFolderOutcome::NameTaken, {}};
    return {word == ReplyWord::Error ? AddFolderOutcome::Refused : AddFolderOutcome::Other, {}};
}

RenameFolderOutcome ReadRenameFolderReply(std::u16string_view reply) {
    switch (WordOf(reply)) {
    case ReplyWord::FavoritesExist:
        return RenameFolderOutcome::NameTaken;
    case ReplyWord::Error:
        return RenameFolderOutcome::Refused;
    default:
        return RenameFolderOutcome::Renamed;
    }
}

Answer ReadDeleteReply(std::u16string_view reply) {
    return WordOf(reply) == ReplyWord::Success ? Answer::Success : Answer::Refused;
}

CollectOutcome ReadCollectReply(std::u16string_view reply, ForceFlag force) {
    const bool forced = force == ForceFlag::One || force == ForceFlag::True;
    switch (WordOf(reply)) {
    case ReplyWord::One:
        return CollectOutcome::Collected;
    case ReplyWord::Two:
        return forced ? CollectOutcome::Collected : CollectOutcome::SameName;
    case ReplyWord::Three:
        return CollectOutcome::Failed;
    default:
        return CollectOutcome::Other;
    }
}

RenameBlockReply ReadRenameBlockReply(std::u16string reply) {
    const ReplyWord word = WordOf(reply);
    BlockListReply list = ReadBlockList(std::move(reply));
    switch (list.form) {
    case ReplyForm::Root:
        return {RenameBlockOutcome::Renamed, std::move(list.blocks)};
    case ReplyForm::NoRoot:
        return {RenameBlockOutcome::NoRoot, {}};
    case ReplyForm::NotXml:
        break;
    }
    return {word == ReplyWord::FileNotExist ? RenameBlockOutcome::UnknownBlock
                                            : RenameBlockOutcome::Other,
            {}};
}

MoveOutcome ReadMoveReply(std::u16string_view reply) {
    switch (WordOf(reply)) {
    case ReplyWord::Success:
        return MoveOutcome::Moved;
    case ReplyWord::FilenameExist:
        return MoveOutcome::NameTaken;
    default:
        return MoveOutcome::Failed;
    }
}

bool IsBusyReply(std::u16string_view reply) {
    return WordOf(reply) == ReplyWord::One;
}

} // namespace favorites
