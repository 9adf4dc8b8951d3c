#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Window;

// Opens an http or https address with the desktop's program for links (xdg-open); false for any
// other address or when the desktop cannot open it.
bool OpenLink(std::u16string_view address);

// The file-open dialog: title, filter in the classic form "名称(*.DWG;*.dwg)|*.DWG;*.dwg|"
// (pairs of description and patterns), several files when multiSelect. The chosen files, in the
// dialog's order; nothing when the user cancels. Runs modally over owner (may be nullptr).
std::optional<std::vector<std::filesystem::path>> ShowOpenFileDialog(Window* owner,
                                                                     const std::u16string& title,
                                                                     std::u16string_view filter,
                                                                     bool multiSelect);

// The filter in the form Qt's file dialog takes ("名称 (*.DWG *.dwg)", one per line); exposed for
// tests. Empty for an empty filter.
std::u16string ConvertFileFilter(std::u16string_view filter);

} // namespace platform
