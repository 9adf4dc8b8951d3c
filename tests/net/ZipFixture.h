#pragma once

#include <filesystem>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <string>
#include <vector>

namespace net::test {

struct ZipEntrySpec {
    std::string name; // raw bytes as stored
    std::string data;
    bool utf8Flag = false;
};

// Writes a small archive with exactly these entries, each dated 2021-03-04 05:06:08 local time.
inline void WriteZip(const std::filesystem::path& archive,
                     const std::vector<ZipEntrySpec>& entries) {
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    for (const ZipEntrySpec& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date = {8, 6, 5, 4, 2, 2021};
        zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                             Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                             Z_DEFAULT_STRATEGY, nullptr, 0, 0, entry.utf8Flag ? 0x800 : 0);
        zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

struct ZipEntryRead {
    std::string name;
    unsigned long flag = 0;
    unsigned long dosDate = 0;
    std::string data;
};

// Every entry of archive in order, with its raw name, flags, DOS date and data.
inline std::vector<ZipEntryRead> ReadZip(const std::filesystem::path& archive) {
    std::vector<ZipEntryRead> entries;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip)
        return entries;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024] = {};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        ZipEntryRead entry{name, info.flag, info.dosDate, {}};
        unzOpenCurrentFile(zip);
        char buffer[4096];
        int got = 0;
        while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            entry.data.append(buffer, static_cast<size_t>(got));
        unzCloseCurrentFile(zip);
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

} // namespace net::test
