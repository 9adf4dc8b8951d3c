#include "fuzz/net/UnzipFuzzBody.h"

#include "fuzz/FuzzFolder.h"
#include "net/Archive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <minizip/unzip.h>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace net {
namespace {
namespace fs = std::filesystem;

// The raw names of the archive's entries that start like an absolute path, as minizip lists them.
std::vector<std::string> AbsoluteNames(const fs::path& archive) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return names;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK && names.size() < 64;
         status = unzGoToNextFile(zip)) {
        char name[512] = {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            break;
        if (name[0] == '/')
            names.emplace_back(name);
    }
    unzClose(zip);
    return names;
}

} // namespace

void FuzzUnzip(const uint8_t* data, size_t size) {
    // The destination lies four folders below the private root, so an entry climbing out of it
    // with up to four ".." parts lands where the check below sees it.
    const fs::path root = fuzzsupport::PrivateFolder() / "unzip";
    const fs::path archive = root / "input.zip";
    const fs::path destination = root / "a" / "b" / "c" / "destination";
    fuzzsupport::EmptyFolder(root);
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }

    std::set<std::string> absentBefore;
    for (const std::string& name : AbsoluteNames(archive)) {
        std::error_code error;
        if (!fs::exists(fs::symlink_status(name, error)))
            absentBefore.insert(name);
    }

    const UnzipResult result = UnzipToFolder(archive, destination, nullptr);

    // Only the archive, the destination's parents and what lies inside the destination may exist.
    const std::set<fs::path> allowed = {archive, root / "a", root / "a" / "b",
                                        root / "a" / "b" / "c", destination};
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
         it.increment(error)) {
        const fs::path path = it->path();
        if (allowed.count(path))
            continue;
        const fs::path relative = path.lexically_relative(destination);
        if (relative.empty() || *relative.begin() == "..")
            std::abort(); // written outside the destination
        if (it->is_symlink())
            std::abort(); // an archive never makes links
        if (result == UnzipResult::Failed)
            std::abort(); // a failed extraction writes nothing
    }
    if (error)
        std::abort();
    for (const std::string& name : absentBefore)
        if (fs::exists(fs::symlink_status(name, error)))
            std::abort(); // an absolute entry name reached the file system
}

} // namespace net
