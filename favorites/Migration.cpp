#include "favorites/Migration.h"

#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "base/Diagnostics.h"
#include "base/TextConvert.h"
#include "favorites/CollectionPack.h"
#include "favorites/CollectionUpload.h"
#include "favorites/FavoritesService.h"
#include "favorites/OldCollection.h"
#include "favorites/OldCollectionAside.h"

namespace favorites {

namespace fs = std::filesystem;

MigrationOutcome UploadOneByOne(FavoritesService& service, const fs::path& collection) {
    const std::optional<FolderListReply> folders = service.ListFolders();
    if (!folders)
        return MigrationOutcome::Failed;
    std::map<std::u16string, std::u16string> idOf;
    for (const FolderEntry& folder : folders->folders)
        idOf[folder.name] = folder.id; // a later folder of the same name wins
    for (const OldDrawing& drawing : OldCollectionDrawings(collection)) {
        const auto id = idOf.find(drawing.folder);
        if (id == idOf.end() || id->second.empty())
            return MigrationOutcome::Failed;
        const std::optional<CollectOutcome> collected =
            service.CollectBlock(id->second, ForceFlag::False, drawing.file);
        if (!collected || *collected == CollectOutcome::Failed)
            return MigrationOutcome::Failed;
    }
    return MigrationOutcome::Succeeded;
}

namespace {

MigrationOutcome UploadArchive(FavoritesService& service, const fs::path& archive,
                               const std::function<void(std::chrono::milliseconds)>& wait) {
    const UploadReply reply = service.UploadCollection(archive);
    std::error_code error;
    fs::remove(archive, error);
    const UploadJudgement judgement = JudgeUpload(reply);
    if (judgement.verdict != UploadVerdict::Poll)
        return judgement.verdict == UploadVerdict::Succeeded ? MigrationOutcome::Succeeded
                                                             : MigrationOutcome::Failed;
    SyncPolling polling(judgement.successWord);
    return PollSyncStatus(
               polling, [&service] { return service.SyncStatus(); }, wait)
               ? MigrationOutcome::Succeeded
               : MigrationOutcome::Failed;
}

} // namespace

MigrationOutcome MigrateOldCollection(FavoritesService& service, const fs::path& dataFolder,
                                      int userId,
                                      const std::function<void(std::chrono::milliseconds)>& wait) {
    const fs::path collection = OldCollectionFolder(dataFolder);
    if (!service.SyncFolders(OldCollectionFolderNames(collection)))
        return MigrationOutcome::Failed;
    const std::optional<fs::path> aside = SetAsideOldCollection(dataFolder);
    if (!aside) {
        base::DebugOutput("old collection not set aside: its drawings go one by one");
        const MigrationOutcome outcome = UploadOneByOne(service, collection);
        service.EndUpload();
        return outcome;
    }
    const std::optional<fs::path> archive =
        PackOldCollection(*aside, base::Utf8ToUtf16(std::to_string(userId)), dataFolder);
    if (!PutBackOldCollection(*aside, dataFolder))
        base::DebugOutput("old collection left set aside; the next start puts it back");
    if (!archive)
        return MigrationOutcome::Failed;
    return UploadArchive(service, *archive, wait);
}

} // namespace favorites
