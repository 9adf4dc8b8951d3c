#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "favorites/FolderIndex.h"
#include "ui/favorites/CollectDlgBase.h"

// What the move dialog needs from the favorites index, looked up once when it opens: the block's
// folder and block ids and the folders it may go to. Plain code.
struct MoveSource {
    std::u16string folderId; // "" when the index has no folder at the drawing's place
    std::u16string blockId;  // "" when that folder does not list the drawing
    std::vector<FolderChoice> targets;
};

// The source is the folder at the drawing's folder that lists the drawing's file name (the first
// such, else the first folder there at all: two folders of one name share their local folder).
// The targets are every other folder with an id, in the index's order.
MoveSource FindMoveSource(const favorites::FolderIndex& index,
                          const std::filesystem::path& blockFile);

// name without every ".dwg" in it, as the move dialog shows a block's name.
std::u16string WithoutDwgExtension(std::u16string_view name);
