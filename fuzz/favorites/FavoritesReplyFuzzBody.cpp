#include "fuzz/favorites/FavoritesReplyFuzzBody.h"

#include "favorites/FavoritesMirror.h"
#include "favorites/FavoritesReplies.h"
#include "fuzz/FuzzFolder.h"
#include "net/WireText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace favorites {
namespace {

namespace fs = std::filesystem;

// A file beside the mirror, and a folder beside it that a link inside the mirror points to: the
// fuzzed lists must leave both whole.
struct Sentinels {
    fs::path beside;
    fs::path outsideFolder;
};

Sentinels PlantSentinels(const fs::path& data) {
    Sentinels planted{data / "beside.dwg", data / "outside"};
    fs::create_directories(planted.outsideFolder);
    std::ofstream(planted.beside) << "keep";
    std::ofstream(planted.outsideFolder / "a.dwg") << "keep";
    return planted;
}

// A link named like a folder the reply may list, put in the mirror after each load.
void PlantLink(const fs::path& root, const Sentinels& planted) {
    std::error_code error;
    if (fs::symlink_status(root / "linked", error).type() == fs::file_type::not_found)
        fs::create_directory_symlink(planted.outsideFolder, root / "linked", error);
}

// The drawings of the listed blocks as a download would leave them, written only into real
// folders of the mirror.
void Download(const FolderKey& folder, const std::vector<BlockEntry>& blocks) {
    std::error_code error;
    if (fs::symlink_status(folder.path, error).type() != fs::file_type::directory)
        return;
    for (const BlockEntry& block : blocks)
        std::ofstream(BlockPath(folder, block)) << "drawing";
}

void CheckSentinels(const Sentinels& planted) {
    if (!fs::exists(planted.beside) || !fs::exists(planted.outsideFolder / "a.dwg"))
        std::abort();
}

// Every path the mirror made or deleted lies directly below root, or, for a drawing, one
// folder further down.
void CheckInside(const fs::path& root, const fs::path& path, int depth) {
    fs::path parent = path;
    for (int i = 0; i < depth; ++i)
        parent = parent.parent_path();
    if (parent != root)
        std::abort();
}

void CheckForms(ReplyForm form, size_t entries) {
    if (form != ReplyForm::Root && entries != 0)
        std::abort();
}

} // namespace

void FuzzFavoritesReply(const uint8_t* data, size_t size) {
    const fs::path folder = fuzzsupport::PrivateFolder() / "favorites";
    fuzzsupport::EmptyFolder(folder);
    const fs::path root = folder / "7_收藏";
    const Sentinels planted = PlantSentinels(folder);
    const std::u16string reply =
        net::Utf8ToText(std::string_view(reinterpret_cast<const char*>(data), size));

    const FolderListReply folders = ReadFolderList(reply);
    const BlockListReply blocks = ReadBlockList(reply);
    CheckForms(folders.form, folders.folders.size());
    CheckForms(blocks.form, blocks.blocks.size());
    if (ReadCollectionReply(reply).empty && folders.form != ReplyForm::NotXml)
        std::abort();

    FolderIndex index;
    for (int load = 0; load < 2; ++load) {
        // The second load lists every folder again but the first, whose folder must go.
        std::vector<FolderEntry> listed = folders.folders;
        if (load == 1 && !listed.empty())
            listed.erase(listed.begin());
        const FolderListChange change = ApplyFolderList(root, listed, index);
        PlantLink(root, planted);
        for (const FolderKey& key : change.folders)
            CheckInside(root, key.path, 1);
        for (const fs::path& removed : change.removed)
            CheckInside(root, removed, 1);
        for (const FolderKey& key : change.folders) {
            const BlockListChange opened = ApplyBlockList(key, blocks.blocks, index);
            for (const BlockEntry& block : opened.blocks)
                CheckInside(root, BlockPath(key, block), 2);
            Download(key, opened.blocks);
            for (const fs::path& removed : ApplyBlockList(key, {}, index).removed)
                CheckInside(root, removed, 2);
        }
        CheckSentinels(planted);
    }
}

} // namespace favorites
