#include "favorites/MirrorNames.h"

#include "base/Diagnostics.h"
#include "base/SafeName.h"
#include "base/TextConvert.h"

#include <string>

namespace favorites {

std::filesystem::path FavoritesRoot(const std::filesystem::path& dataFolder, int userId) {
    return dataFolder / (std::to_string(userId) + base::Utf16ToUtf8(kFavoritesSuffix));
}

bool AcceptServiceName(std::u16string_view name, std::string_view what) {
    if (base::IsSafeName(name))
        return true;
    // The name is no secret, but a control character (a NUL above all) would garble the line.
    std::u16string shown(name);
    for (char16_t& c : shown)
        if (c < u' ')
            c = u'?';
    base::DebugOutput("favorites: " + std::string(what) + " name refused as a path: \"" +
                      base::Utf16ToUtf8(shown) + "\"");
    return false;
}

std::filesystem::path PathComponent(std::u16string_view name) {
    return std::filesystem::path(base::Utf16ToUtf8(name));
}

} // namespace favorites
