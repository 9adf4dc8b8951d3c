#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace service::testing {

struct ZipItem {
    std::string name{}; // as stored
    unsigned long flags = 0;
    std::string data{};
};

// Every entry of a ZIP archive in stored order; empty when it cannot be read. *ok tells whether
// the whole archive read without error (data checks included).
std::vector<ZipItem> ReadZip(const std::filesystem::path& archive, bool* ok = nullptr);
// Writes the items as the archive's entries, names as given (flags 0x800 marks them UTF-8), data
// deflated; a name ending in '/' is a folder. False when the archive cannot be written.
bool WriteZip(const std::filesystem::path& archive, const std::vector<ZipItem>& items);

} // namespace service::testing
