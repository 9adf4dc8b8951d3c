#include "tools/service/UploadEndpoint.h"

#include "base/SafeName.h"
#include "tools/service/UrlText.h"

#include <httplib.h>

#include <fstream>

namespace service {

std::string StoreUploadedFiles(const httplib::Request& request,
                               const std::filesystem::path& folder) {
    int stored = 0;
    bool refused = false;
    for (const auto& [field, part] : request.files) {
        if (part.filename.empty() && part.content_type.empty())
            continue; // a plain form field, not a file
        std::string name = WireNameToUtf8(part.filename);
        if (!base::IsSafeName(name)) {
            refused = true;
            continue;
        }
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::ofstream out(folder / name, std::ios::binary);
        out.write(part.content.data(), static_cast<std::streamsize>(part.content.size()));
        if (out)
            ++stored;
        else
            refused = true;
    }
    return std::string("<root><code>") + (stored > 0 && !refused ? "0" : "1") + "</code></root>";
}

} // namespace service
