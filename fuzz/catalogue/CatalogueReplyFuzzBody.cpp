#include "fuzz/catalogue/CatalogueReplyFuzzBody.h"

#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "catalogue/GalleryCatalogue.h"
#include "fuzz/FuzzFolder.h"
#include "net/WireText.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace catalogue {
namespace {

// Every type key is a counter of three or more digits, '_' and the type's id; every gallery has
// a name that is a safe folder name, and nothing in "extra".
void CheckCatalogue(const GalleryCatalogue& catalogue) {
    for (const auto& [key, items] : catalogue.TypeMap()) {
        size_t digits = 0;
        while (digits < key.size() && key[digits] >= u'0' && key[digits] <= u'9')
            ++digits;
        if (digits < 3 || digits >= key.size() || key[digits] != u'_')
            std::abort();
        for (const GalleryItem& item : items)
            if (!base::IsSafeName(item.name) || !item.extra.empty())
                std::abort();
    }
}

} // namespace

void FuzzCatalogueReply(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = fuzzsupport::PrivateFolder() / "catalogue";
    fuzzsupport::EmptyFolder(folder);

    // The file as it lies in the data folder.
    {
        std::ofstream out(folder / kCatalogueFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
    }
    GalleryCatalogue fromFile;
    if (LoadCatalogue(folder, fromFile) != fromFile.IsLoaded())
        std::abort();
    CheckCatalogue(fromFile);

    // The service's reply: read as it is, then stored and loaded back.
    const std::u16string reply =
        net::Utf8ToText(std::string_view(reinterpret_cast<const char*>(data), size));
    GalleryCatalogue fromReply;
    const bool built = fromReply.Build(reply);
    CheckCatalogue(fromReply);
    fuzzsupport::EmptyFolder(folder);
    if (!StoreCatalogueReply(folder, reply))
        return;
    GalleryCatalogue stored;
    if (!built || !LoadCatalogue(folder, stored))
        std::abort();
    // The file is written in the encoding the reply declares, where a character the code page
    // cannot hold becomes '?'; stored as UTF-8 nothing is lost and the catalogue is the same.
    std::ifstream in(folder / kCatalogueFileName, std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    if (base::Utf8ToUtf16(file) == reply && stored.TypeMap() != fromReply.TypeMap())
        std::abort();
}

} // namespace catalogue
