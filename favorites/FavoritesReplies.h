#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reading the favorites service's replies: folder and block lists (XML) and the reply words.
// Nothing here touches the disk; names are taken as the service sent them, and the mirror
// decides which of them may become paths.
namespace favorites {

// A favorites folder as the service lists it.
struct FolderEntry {
    std::u16string id;
    std::u16string name;
    friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// A collected block as the service lists it: its id, the file name of its drawing (also its
// local file name), the address its drawing is downloaded from, and an opaque text kept with it.
struct BlockEntry {
    std::u16string id;
    std::u16string filename;
    std::u16string url;
    std::u16string info;
    friend bool operator==(const BlockEntry&, const BlockEntry&) = default;
};

// What a reply held: not XML (empty or not well-formed), XML without a "root" element, or a
// "root" element whose entries were read.
enum class ReplyForm { NotXml, NoRoot, Root };

struct FolderListReply {
    ReplyForm form = ReplyForm::NotXml;
    std::vector<FolderEntry> folders; // every "favorites" element under "root", in reply order
};

struct BlockListReply {
    ReplyForm form = ReplyForm::NotXml;
    std::vector<BlockEntry> blocks; // every "dwg" element under "root", in reply order
};

// The list of a reply; a missing attribute reads as "". Elements of other names are skipped.
FolderListReply ReadFolderList(std::u16string reply);
BlockListReply ReadBlockList(std::u16string reply);

// The words a reply that is not XML is compared with, case-sensitively and whole.
enum class ReplyWord {
    Other,
    Empty,          // "empty"
    Success,        // "success"
    Error,          // "error"
    FavoritesExist, // "favorites is exist"
    FileNotExist,   // "file is not exist"
    FilenameExist,  // "filename is exist"
    Zero,           // "0"
    One,            // "1"
    Two,            // "2"
    Three,          // "3"
};
ReplyWord WordOf(std::u16string_view reply);

// The force flag of collecting and moving a block, in the spelling each caller sends: "0" and
// "1" from the collect and move dialogs, "true" from adding local drawings, "false" from the
// migration's per-file upload.
enum class ForceFlag { Zero, One, True, False };
std::u16string_view ForceText(ForceFlag force);

// The reply to listing the whole collection: the word "empty" (the user has no folder at all),
// otherwise a folder list. "empty" is a word: the list reader never sees it.
struct CollectionReply {
    bool empty = false;
    FolderListReply list;
};
CollectionReply ReadCollectionReply(std::u16string reply);

// Adding a folder: a folder list (the user's folders after the change) is success; only a reply
// that is not XML is compared with the words.
enum class AddFolderOutcome { Added, NameTaken, Refused, Other };
struct AddFolderReply {
    AddFolderOutcome outcome = AddFolderOutcome::Other;
    std::vector<FolderEntry> folders; // for Added
};
AddFolderReply ReadAddFolderReply(std::u16string reply);

// Renaming a folder: "favorites is exist", "error", anything else is success.
enum class RenameFolderOutcome { Renamed, NameTaken, Refused };
RenameFolderOutcome ReadRenameFolderReply(std::u16string_view reply);

// Deleting a folder or a block: only "success" is success.
enum class Answer { Success, Refused };
Answer ReadDeleteReply(std::u16string_view reply);

// Collecting a block: "1" collected, "2" a same-named block is there and nothing changed, "3"
// failed. With a set force flag ("1" or "true") the service replaced the block, so "2" is
// success too.
enum class CollectOutcome { Collected, SameName, Failed, Other };
CollectOutcome ReadCollectReply(std::u16string_view reply, ForceFlag force);

// Renaming a block: a block list holding the block under its new name; XML without "root"; the
// word "file is not exist" (the service does not know the block); anything else.
enum class RenameBlockOutcome { Renamed, NoRoot, UnknownBlock, Other };
struct RenameBlockReply {
    RenameBlockOutcome outcome = RenameBlockOutcome::Other;
    std::vector<BlockEntry> blocks; // for Renamed
};
RenameBlockReply ReadRenameBlockReply(std::u16string reply);

// Moving a block: "success"; "filename is exist" (the target holds that name); anything else
// failed.
enum class MoveOutcome { Moved, NameTaken, Failed };
MoveOutcome ReadMoveReply(std::u16string_view reply);

// True while the service is still taking in an uploaded collection (the reply "1").
bool IsBusyReply(std::u16string_view reply);

} // namespace favorites
