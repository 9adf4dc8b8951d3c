#include "favorites/OldCollectionAside.h"

#include "base/EntryTypes.h"
#include "favorites/OldCollection.h"

#include "base/Diagnostics.h"
#include "base/TempPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace favorites {

namespace fs = std::filesystem;

namespace {

// A fresh random name can only collide with a leftover of an earlier run; a few tries settle it.
constexpr int kNameTries = 4;
constexpr size_t kHexDigits = 16;

bool IsHexDigits(const std::string& text) {
    return text.size() == kHexDigits &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

} // namespace

std::optional<fs::path> SetAsideOldCollection(const fs::path& dataFolder) {
    const fs::path old = OldCollectionFolder(dataFolder);
    if (!base::IsRealFolder(old))
        return std::nullopt;
    for (int i = 0; i < kNameTries; ++i) {
        const fs::path aside = base::TempPathBeside(old);
        if (base::RenameWithoutReplacing(old, aside))
            return aside;
        if (errno != EEXIST)
            break;
    }
    base::DebugOutput("old collection: could not be set aside, errno " + std::to_string(errno));
    return std::nullopt;
}

bool PutBackOldCollection(const fs::path& setAside, const fs::path& dataFolder) {
    const fs::path old = OldCollectionFolder(dataFolder);
    if (base::RenameWithoutReplacing(setAside, old))
        return true;
    // rmdir removes only an empty folder, so nothing anyone put there is lost.
    return errno == EEXIST && base::IsRealFolder(old) && ::rmdir(old.c_str()) == 0 &&
           base::RenameWithoutReplacing(setAside, old);
}

bool IsSetAsideName(const fs::path& name) {
    const std::string prefix = "." + OldCollectionFolder({}).filename().string() + ".";
    const std::string text = name.string();
    return text.size() == prefix.size() + kHexDigits && text.starts_with(prefix) &&
           IsHexDigits(text.substr(prefix.size()));
}

void RecoverSetAsideCollection(const fs::path& dataFolder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
        if (!IsSetAsideName(entry.path().filename()) || !base::IsRealFolder(entry.path()))
            continue;
        if (!PutBackOldCollection(entry.path(), dataFolder)) {
            base::DebugOutput("old collection: a set-aside collection stays at " +
                              entry.path().filename().string());
        }
    }
}

} // namespace favorites
