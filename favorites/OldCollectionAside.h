#pragma once

#include <filesystem>
#include <optional>

// The migration holds the old collection under a private name while it packs it, so that the
// window's check finds no collection meanwhile. The name is unique and hidden in the data folder:
// DataFolder/<user id> can be the empty folder of a gallery that is on show but not downloaded
// yet, and moving the collection there would replace that folder and let a later package update
// delete the collection with it. Every move is one rename that refuses to replace anything, never
// a copy and delete, so the collection is whole under one of its two names at every instant.
namespace favorites {

// Moves the old collection (a real folder, not a link) aside under a new private name in the data
// folder. The private path, or std::nullopt with nothing moved when there is no such folder or
// the rename fails (also on a file system that cannot rename without replacing).
std::optional<std::filesystem::path> SetAsideOldCollection(const std::filesystem::path& dataFolder);

// Moves a set-aside collection back under its old name. A folder standing at the old name is
// replaced only when it is empty; anything else there is kept, and the collection stays aside.
// True when the collection is back.
bool PutBackOldCollection(const std::filesystem::path& setAside,
                          const std::filesystem::path& dataFolder);

// True when a file name is one that SetAsideOldCollection gives.
bool IsSetAsideName(const std::filesystem::path& name);

// At start, before the favorites are loaded: puts back a collection that a killed migration left
// aside. One that cannot go back (a collection stands at the old name again) is left where it is,
// with a diagnostic line, and never deleted.
void RecoverSetAsideCollection(const std::filesystem::path& dataFolder);

} // namespace favorites
