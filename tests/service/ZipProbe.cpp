#include "ZipProbe.h"

#include <unzip.h>
#include <zip.h>

namespace service::testing {

std::vector<ZipItem> ReadZip(const std::filesystem::path& archive, bool* ok) {
    std::vector<ZipItem> items;
    bool good = false;
    unzFile zip = unzOpen64(archive.c_str());
    if (zip) {
        good = true;
        for (int step = unzGoToFirstFile(zip); step == UNZ_OK; step = unzGoToNextFile(zip)) {
            unz_file_info64 info{};
            char name[1024];
            good = good && unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0,
                                                   nullptr, 0) == UNZ_OK;
            ZipItem item{name, info.flag, std::string(info.uncompressed_size, '\0')};
            good = good && unzOpenCurrentFile(zip) == UNZ_OK;
            int read = item.data.empty()
                           ? 0
                           : unzReadCurrentFile(zip, item.data.data(),
                                                static_cast<unsigned>(item.data.size()));
            good = good && read == static_cast<int>(item.data.size());
            good = unzCloseCurrentFile(zip) == UNZ_OK && good; // checks the CRC
            items.push_back(std::move(item));
        }
        unzClose(zip);
    }
    if (ok)
        *ok = good;
    return items;
}

bool WriteZip(const std::filesystem::path& archive, const std::vector<ZipItem>& items) {
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipItem& item : items) {
        zip_fileinfo info{};
        ok =
            ok &&
            zipOpenNewFileInZip4_64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                    Z_DEFAULT_STRATEGY, nullptr, 0, 0, item.flags, 0) == ZIP_OK &&
            (item.data.empty() ||
             zipWriteInFileInZip(zip, item.data.data(), static_cast<unsigned>(item.data.size())) ==
                 ZIP_OK) &&
            zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace service::testing
