#include "catalogue/LibraryTree.h"

#include "base/Diagnostics.h"
#include "base/FileTitle.h"
#include "base/RegularFile.h"
#include "base/TextConvert.h"
#include "catalogue/FolderListing.h"
#include "catalogue/ShownGalleries.h"
#include "xml/XmlDoc.h"

#include <algorithm>

namespace catalogue {
namespace {

bool EndsWithDwg(std::u16string_view path) {
    if (path.size() < 4)
        return false;
    std::u16string tail(path.substr(path.size() - 4));
    for (char16_t& c : tail)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
    return tail == u".dwg";
}

// The recently used files: every "Item" of "root" whose "path" names an existing ".dwg" file.
void LoadRecentlyUsed(const std::filesystem::path& dataFolder, LibraryNode& root) {
    xml::XmlDoc doc;
    doc.LoadFile(dataFolder / kRecentFileName);
    if (!doc.FindElement(u"root"))
        return;
    doc.EnterElement();
    while (doc.FindElement(u"Item")) {
        const std::u16string path = doc.GetAttribute(u"path");
        if (path.empty() || !EndsWithDwg(path) || !base::IsRegularFile(base::Utf16ToUtf8(path)))
            continue;
        auto node = MakeNode(std::u16string(kRootName), base::FileTitle(path),
                             base::Utf16ToUtf8(path), kKindFile);
        node->description = doc.GetAttribute(u"des");
        root.Adopt(std::move(node));
    }
}

// A sub-category with its block files; null when the folder holds no ".dwg" file.
std::unique_ptr<LibraryNode> LoadSubCategory(const ListedEntry& folder,
                                             std::u16string_view gallery) {
    auto files = ListEntries(folder.path, EntryKind::DwgFile);
    if (files.empty())
        return nullptr;
    auto node = MakeNode(std::u16string(gallery), folder.name, folder.path, kKindDir);
    node->files.reserve(files.size());
    for (auto& file : files) {
        // The listing holds only names ending in ".dwg"; the title is the name without it.
        file.name.resize(file.name.size() - 4);
        node->Adopt(MakeNode(folder.name, std::move(file.name), std::move(file.path), kKindFile));
    }
    return node;
}

bool HoldsPath(const LibraryNode& root, const std::filesystem::path& path) {
    return std::any_of(
        root.folders.begin(), root.folders.end(),
        [&](const auto& node) { return node->path == path; });
}

} // namespace

std::unique_ptr<LibraryNode> LoadGallery(const std::filesystem::path& dataFolder,
                                         std::u16string_view gallery) {
    const std::filesystem::path folder = dataFolder / base::Utf16ToUtf8(gallery);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    auto node = MakeNode(std::u16string(kRootName), std::u16string(gallery), folder, kKindDir);
    const auto subFolders = ListEntries(folder, EntryKind::Folder);
    const size_t count = std::min(subFolders.size(), kMaxSubCategories);
    for (size_t i = 0; i < count; ++i)
        if (auto sub = LoadSubCategory(subFolders[i], gallery))
            node->Adopt(std::move(sub));
    return node;
}

void LoadLibraryTree(const std::filesystem::path& dataFolder, std::unique_ptr<LibraryNode>& root) {
    if (!root)
        root = MakeNode({}, std::u16string(kRootName), dataFolder, kKindDir);
    root->folders.clear();
    root->files.clear();
    LoadRecentlyUsed(dataFolder, *root);
    // The names are safe, non-empty and listed once; a path the tree holds already is skipped.
    for (const std::u16string& gallery : ReadShownGalleries(dataFolder)) {
        if (HoldsPath(*root, dataFolder / base::Utf16ToUtf8(gallery)))
            continue;
        root->Adopt(LoadGallery(dataFolder, gallery));
    }
}

void ResyncShownGalleries(const std::filesystem::path& dataFolder, LibraryNode& root) {
    std::vector<std::unique_ptr<LibraryNode>> old = std::move(root.folders);
    root.folders.clear();
    auto take = [&](std::u16string_view name) -> std::unique_ptr<LibraryNode> {
        for (auto& node : old)
            if (node && node->name == name)
                return std::move(node);
        return nullptr;
    };
    if (auto favorites = take(kFavoritesName))
        root.Adopt(std::move(favorites));
    for (const std::u16string& gallery : ReadShownGalleries(dataFolder)) {
        auto node = take(gallery);
        if (node) {
            std::error_code error;
            std::filesystem::create_directories(node->path, error);
        } else {
            node = LoadGallery(dataFolder, gallery);
        }
        root.Adopt(std::move(node));
    }
}

const LibraryNode* FindGallery(const LibraryNode& root, std::u16string_view gallery) {
    for (const auto& node : root.folders)
        if (node->name == gallery)
            return node.get();
    return nullptr;
}

bool ReplaceGalleryNode(const std::filesystem::path& dataFolder, LibraryNode& root,
                        std::u16string_view gallery) {
    for (auto& node : root.folders) {
        if (node->name != gallery)
            continue;
        std::unique_ptr<LibraryNode> fresh = LoadGallery(dataFolder, gallery);
        if (!fresh)
            return false;
        fresh->parent = &root;
        node = std::move(fresh);
        return true;
    }
    return false;
}

} // namespace catalogue
