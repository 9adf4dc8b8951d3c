#pragma once

#include <filesystem>

namespace base {

// The folder of the host's maker under the user's configuration folder, where the settings file
// lies; also the organisation name the window system is given.
inline constexpr char kOrganisationName[] = "Ostrevan";

// The user's documents folder as `xdg-user-dir DOCUMENTS` reports it: XDG_DOCUMENTS_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (default ~/.config), with a leading $HOME replaced; otherwise
// ~/Documents. The folder need not exist.
std::filesystem::path ShellDocumentsFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when set and absolute, else ~/.config.
std::filesystem::path ConfigFolder();

// The full name of the running executable (/proc/self/exe); empty when it cannot be read.
std::filesystem::path ExecutablePath();
// The folder holding the running executable; empty when it cannot be read.
std::filesystem::path ExecutableFolder();

} // namespace base
