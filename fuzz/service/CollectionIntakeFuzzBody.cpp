#include "fuzz/service/CollectionIntakeFuzzBody.h"

#include "base/SafeName.h"
#include "fuzz/FuzzFolder.h"
#include "tools/service/CollectionArchive.h"
#include "tools/service/FavoritesStore.h"

#include <cstdlib>
#include <fstream>
#include <set>

namespace service {

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool IsStoredDrawing(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > 4 && name.ends_with(".dwg") &&
           name.find_first_not_of("0123456789") == name.size() - 4;
}

void CheckFolders(const std::vector<FavoriteFolder>& folders) {
    std::set<std::string> names;
    for (const FavoriteFolder& folder : folders) {
        Check(base::IsSafeName(folder.name) && names.insert(folder.name).second);
        for (const FavoriteBlock& block : folder.blocks) {
            Check(base::IsSafeName(block.fileName));
            Check(block.fileName.size() >= 3);
        }
    }
}

} // namespace

void FuzzCollectionIntake(const uint8_t* data, size_t size) {
    const fs::path root = fuzzsupport::PrivateFolder() / "intake";
    const fs::path archive = root / "upload.zip";
    const fs::path storeFolder = root / "store";
    fuzzsupport::EmptyFolder(root);
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(out.good());
    }
    std::optional<UploadedCollection> collection = ReadCollectionArchive(archive);
    if (!collection || collection->userId.empty())
        return;
    FavoritesStore store(storeFolder);
    store.AddUser(collection->userId, "fuzz-token");
    if (store.TakeCollection(collection->userId, std::move(collection->folders)) !=
        IntakeResult::Done)
        return;
    std::optional<std::vector<FavoriteFolder>> folders = store.Folders("fuzz-token");
    Check(folders.has_value());
    CheckFolders(*folders);
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
        Check(entry.path() == archive || entry.path() == storeFolder ||
              (entry.path().parent_path() == storeFolder && IsStoredDrawing(entry.path())));
    Check(!error);
}

} // namespace service
