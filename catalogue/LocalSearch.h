#pragma once

#include "catalogue/LibraryNode.h"
#include "catalogue/NameIndex.h"
#include "catalogue/SearchResult.h"

#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

namespace catalogue {

// A drawing on the disk that a local search can find.
struct LocalDrawing {
    std::u16string title;    // the name searched: the file name without its extension
    std::u16string fileName; // with its extension
    std::u16string gallery;  // the name of its folder's parent
    std::u16string category; // its folder's name
    std::filesystem::path path;
};

// Drawings found by name: the search text in the drawing's name (without its extension),
// ignoring case, or a text of Latin letters in its pinyin (see NameIndex).
class LocalLibrary {
public:
    // The drawings of the tree's galleries: every folder child of root except the favorites
    // node, walked through its files and folders. Quick: a copy the window can hand to a worker.
    static std::vector<LocalDrawing> CollectDrawings(const LibraryNode& root);
    // Prepares the drawings for searching (the pinyin of every Han name is worked out here, the
    // slow part for a large library: a worker's job). Replaces what was there.
    void Load(std::vector<LocalDrawing> drawings);
    // CollectDrawings and Load in one.
    void Load(const LibraryNode& root) { Load(CollectDrawings(root)); }
    // The drawings of the favorites mirror folder, named "我的收藏" below the data folder's name:
    // the ".dwg" files of its folders and their sub-folders (at most 16 deep), in collation order.
    // Replaces what was there; empty when the folder does not exist.
    void LoadFavoritesMirror(const std::filesystem::path& mirror);
    void Clear();

    size_t Size() const { return m_drawings.size(); }
    // The drawings whose name holds the text, in the order loaded; none for an empty text.
    std::vector<const LocalDrawing*> Find(std::u16string_view text) const;

private:
    void Add(LocalDrawing drawing);

    std::vector<LocalDrawing> m_drawings;
    NameIndex m_index;
};

// The result of a local hit: status Collected when its folder's parent is "我的收藏" or its path
// is collected, else Installed.
SearchResult LocalResult(const LocalDrawing& drawing,
                         const std::set<std::filesystem::path>& collected);

} // namespace catalogue
