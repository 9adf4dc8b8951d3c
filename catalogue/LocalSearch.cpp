#include "catalogue/LocalSearch.h"

#include "catalogue/FolderListing.h"
#include "catalogue/LibraryTree.h"

#include <algorithm>

namespace catalogue {
namespace {

constexpr int kMirrorDepth = 16;

// The walk of a folder node: its files, then its folders (the root, which has no parent, is
// not entered), each file attributed to its folder and that folder's parent.
template <typename Visit> void WalkNode(const LibraryNode& node, const Visit& visit) {
    for (const auto& file : node.files)
        if (node.parent)
            visit(*file, node);
    if (!node.parent)
        return;
    for (const auto& folder : node.folders)
        WalkNode(*folder, visit);
}

} // namespace

void LocalLibrary::Clear() {
    m_drawings.clear();
    m_index.Clear();
}

void LocalLibrary::Add(LocalDrawing drawing) {
    m_index.Add(drawing.title);
    m_drawings.push_back(std::move(drawing));
}

std::vector<LocalDrawing> LocalLibrary::CollectDrawings(const LibraryNode& root) {
    std::vector<LocalDrawing> drawings;
    for (const auto& gallery : root.folders) {
        if (gallery->name == kFavoritesName)
            continue;
        WalkNode(*gallery, [&](const LibraryNode& file, const LibraryNode& folder) {
            const std::u16string parentName = folder.parent ? folder.parent->name : u"";
            drawings.push_back(
                {file.name, file.path.filename().u16string(), parentName, folder.name, file.path});
        });
    }
    return drawings;
}

void LocalLibrary::Load(std::vector<LocalDrawing> drawings) {
    Clear();
    m_index.Reserve(drawings.size());
    m_drawings.reserve(drawings.size());
    for (LocalDrawing& drawing : drawings)
        Add(std::move(drawing));
}

void LocalLibrary::LoadFavoritesMirror(const std::filesystem::path& mirror) {
    Clear();
    struct Level {
        std::filesystem::path path;
        std::u16string name, parentName;
        int depth;
    };
    // Depth first, each folder's files before its sub-folders, as the tree walk goes.
    std::vector<Level> pending;
    for (auto& folder : ListEntries(mirror, EntryKind::Folder))
        pending.push_back({folder.path, folder.name, std::u16string(kFavoritesName), 1});
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        Level level = std::move(pending.back());
        pending.pop_back();
        for (auto& file : ListEntries(level.path, EntryKind::DwgFile)) {
            // The listing holds only names ending in ".dwg"; the title is the name without it.
            std::u16string title = file.name.substr(0, file.name.size() - 4);
            Add({std::move(title), std::move(file.name), level.parentName, level.name,
                 std::move(file.path)});
        }
        if (level.depth >= kMirrorDepth)
            continue;
        auto subFolders = ListEntries(level.path, EntryKind::Folder);
        for (auto folder = subFolders.rbegin(); folder != subFolders.rend(); ++folder)
            pending.push_back({folder->path, folder->name, level.name, level.depth + 1});
    }
}

std::vector<const LocalDrawing*> LocalLibrary::Find(std::u16string_view text) const {
    std::vector<const LocalDrawing*> found;
    for (size_t index : m_index.Find(text))
        found.push_back(&m_drawings[index]);
    return found;
}

SearchResult LocalResult(const LocalDrawing& drawing,
                         const std::set<std::filesystem::path>& collected) {
    SearchResult result;
    result.name = drawing.fileName;
    result.gallery = drawing.gallery;
    result.category = drawing.category;
    result.localPath = drawing.path;
    result.status = drawing.gallery == kFavoritesName || collected.count(drawing.path)
                        ? ResultStatus::Collected
                        : ResultStatus::Installed;
    return result;
}

} // namespace catalogue
