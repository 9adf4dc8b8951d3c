#include "base/Folders.h"

#include "base/RegularFile.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace base {

namespace {

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

// The value of one line "XDG_DOCUMENTS_DIR=..." in shell form: quotes removed, a leading $HOME or
// ${HOME} replaced. Empty when the line is not that assignment.
std::string DocumentsValue(const std::string& line) {
    const std::string kName = "XDG_DOCUMENTS_DIR=";
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, kName.size(), kName) != 0)
        return {};
    std::string value = line.substr(start + kName.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
        value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    for (const std::string prefix : {"$HOME", "${HOME}"})
        if (value.compare(0, prefix.size(), prefix) == 0 &&
            (value.size() == prefix.size() || value[prefix.size()] == '/'))
            return HomeFolder().string() + value.substr(prefix.size());
    return value.empty() || value.front() != '/' ? std::string() : value;
}

} // namespace

std::filesystem::path ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return config;
    return HomeFolder() / ".config";
}

std::filesystem::path ShellDocumentsFolder() {
    std::string bytes;
    ReadRegularFile(ConfigFolder() / "user-dirs.dirs", bytes);
    std::istringstream file(bytes);
    std::string line;
    std::string found;
    // Like the shell that sources the file, the last assignment wins.
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::string value = DocumentsValue(line);
        if (!value.empty())
            found = value;
    }
    if (!found.empty()) {
        std::filesystem::path folder = std::filesystem::path(found).lexically_normal();
        if (!folder.has_filename() && folder != folder.root_path())
            folder = folder.parent_path(); // "/home/u/Docs/" names the same folder
        return folder;
    }
    return HomeFolder() / "Documents";
}

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe;
}

std::filesystem::path ExecutableFolder() {
    return ExecutablePath().parent_path();
}

} // namespace base
