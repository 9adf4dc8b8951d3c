#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The old collection: folders of drawings kept only on disk under the data folder, moved to the
// service once, and the "NewInfo.ini" answer that keeps the question from being asked again.
// Only folders and regular files count; symbolic links are never followed, so nothing outside
// the collection is ever listed or packed.
namespace favorites {

// The favorites folder that drawings lying directly in the old collection go to.
inline constexpr char16_t kOldCollectionName[] = u"我的收藏";

// DataFolder + "/我的收藏".
std::filesystem::path OldCollectionFolder(const std::filesystem::path& dataFolder);

// The names of the collection's immediate sub-folders, in the order the file system gives them,
// skipping files, links and names that could not become one path component; empty when the
// folder is missing.
std::vector<std::u16string> OldCollectionFolderNames(const std::filesystem::path& collection);

// The names joined with '*', no leading or trailing '*' (empty for none): the form the service's
// folder synchronisation takes.
std::u16string JoinFolderNames(const std::vector<std::u16string>& names);

// A drawing of the old collection and the favorites folder it goes to.
struct OldDrawing {
    std::u16string folder;
    std::filesystem::path file;
};

// True for a drawing's file name: safe as one path component and ending in "dwg" in any case.
bool IsOldDrawingName(const std::string& utf8Name);

// Every drawing of the tree at any depth, depth first in file-system order: a regular file with a
// safe name ending in "dwg" in any case. A drawing goes to the folder that directly holds it;
// drawings lying directly in the collection go to "我的收藏". Empty when the folder is missing.
std::vector<OldDrawing> OldCollectionDrawings(const std::filesystem::path& collection);

// True when the collection is a folder whose tree holds at least one regular file; a tree of
// empty folders counts as no collection.
bool HasOldCollection(const std::filesystem::path& collection);

// True when "TIP" of section "OldCollect" in DataFolder + "/NewInfo.ini" is set to anything
// other than "0" (read as the classic profile read does, cut to 7 characters). A missing file
// or key is "0": the question is open.
bool IsOldCollectionSettled(const std::filesystem::path& dataFolder);

// Records "1" as "TIP", replacing the file atomically; false when it cannot be written.
bool SettleOldCollection(const std::filesystem::path& dataFolder);

} // namespace favorites
