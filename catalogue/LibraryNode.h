#pragma once

#include "base/DataFolders.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

inline constexpr std::u16string_view kKindDir = u"dir";
inline constexpr std::u16string_view kKindFile = u"file";
// The name of the tree's root, which stands for the data folder.
inline constexpr std::u16string_view kRootName = base::kDataFolderName;

// A node of the local library tree: a gallery, a sub-category, a block file, a recently used
// file or a favorites entry. A node owns its children; freeing it frees its subtree.
struct LibraryNode {
    std::u16string owner; // the name of the node it was listed under when created
    std::u16string name;  // folder name, or file name without extension
    std::filesystem::path path;
    std::u16string kind; // "dir" or "file"
    std::u16string description;
    LibraryNode* parent = nullptr;
    std::vector<std::unique_ptr<LibraryNode>> folders; // children whose kind is not "file"
    std::vector<std::unique_ptr<LibraryNode>> files;   // children whose kind is "file"

    // Hands child to this node, into folders or files by its kind; returns it.
    LibraryNode& Adopt(std::unique_ptr<LibraryNode> child);
    bool IsFile() const { return kind == kKindFile; }
};

// A node with the given fields and no parent.
std::unique_ptr<LibraryNode> MakeNode(std::u16string owner, std::u16string name,
                                      std::filesystem::path path, std::u16string_view kind);

} // namespace catalogue
