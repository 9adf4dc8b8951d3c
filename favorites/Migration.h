#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace favorites {

class FavoritesService;

// What a migration attempt came to (2525 wparam 6 or 7 on the window).
enum class MigrationOutcome { Succeeded, Failed };

// Moves the old collection of dataFolder to the service for user userId, on a worker: the folder
// names are announced, the collection is set aside under a private name, packed into an archive
// whose top folder is the user id and put back at once, and the archive is uploaded; an intake
// still under way is polled (wait sleeps between polls, at most 120 of them). When the collection
// cannot be set aside, its drawings are uploaded one by one instead (a drawing whose folder the
// service has no id for ends that as failed) and the upload is ended. A drawing that cannot be
// read fails the migration before anything is uploaded. The old collection is back in its place
// in every case; the service is told nothing beyond what succeeded.
MigrationOutcome MigrateOldCollection(FavoritesService& service,
                                      const std::filesystem::path& dataFolder, int userId,
                                      const std::function<void(std::chrono::milliseconds)>& wait);

// Uploads the drawings of collection one by one (force "false") into the service's folders of the
// same names: the way a collection that cannot be set aside goes. Failed at the first drawing
// whose folder the service has no id for, whose upload fails or that is answered "3".
MigrationOutcome UploadOneByOne(FavoritesService& service, const std::filesystem::path& collection);

} // namespace favorites
