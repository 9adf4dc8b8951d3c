#include "catalogue/RecentlyUsed.h"

#include "base/Diagnostics.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "base/TextConvert.h"
#include "catalogue/LibraryTree.h"
#include "xml/Entities.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>

namespace catalogue {
namespace {

// The file is UTF-8 with a byte-order mark and ends each line with a lone carriage return, the
// form that readers of the list before this one were written against.
constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<root>\r";
constexpr std::string_view kTail = "</root>\r";

std::string Attribute(std::u16string_view value) {
    return base::Utf16ToUtf8(xml::EncodeEntities(value, xml::EncodeMode::Attribute));
}

std::string FileBytes(const LibraryNode& root) {
    std::string bytes(kMark);
    bytes += kHead;
    const size_t count = std::min(root.files.size(), kMaxRecentlySaved);
    for (size_t i = 0; i < count; ++i) {
        const LibraryNode& node = *root.files[i];
        bytes += "<Item path=\"";
        bytes += Attribute(base::Utf8ToUtf16(node.path.native()));
        bytes += "\" des=\"";
        bytes += Attribute(node.description);
        bytes += "\" />\r";
    }
    bytes += kTail;
    return bytes;
}

bool WriteReplacing(const std::filesystem::path& file, std::string_view bytes) {
    base::ReplacingFile out;
    int error = out.Create(file);
    if (error == 0)
        error = out.Write(bytes);
    if (error == 0)
        error = out.Commit();
    if (error == 0)
        return true;
    base::DebugOutput("RecentlyUse.xml: saving failed: " + std::string(std::strerror(error)));
    return false;
}

} // namespace

void AddRecentlyUsed(LibraryNode& root, std::u16string name, std::filesystem::path path,
                     std::u16string description) {
    // Paths compare byte for byte: "a//b.dwg" and "a/b.dwg" are different entries, as they are
    // in the file.
    const bool listed = std::any_of(root.files.begin(), root.files.end(), [&](const auto& node) {
        return node->path.native() == path.native();
    });
    if (listed)
        return;
    auto node = MakeNode(std::u16string(kRootName), std::move(name), std::move(path), kKindFile);
    node->description = std::move(description);
    node->parent = &root;
    root.files.insert(root.files.begin(), std::move(node));
}

bool SaveRecentlyUsed(const std::filesystem::path& dataFolder, const LibraryNode& root) {
    const std::filesystem::path file = dataFolder / kRecentFileName;
    if (!base::IsRegularFile(file))
        return false;
    return WriteReplacing(file, FileBytes(root));
}

bool EnsureRecentlyUsedFile(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kRecentFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return base::IsRegularFile(file);
    std::filesystem::create_directories(dataFolder, error);
    return WriteReplacing(file, FileBytes(LibraryNode{}));
}

bool RemoveRecentlyUsed(LibraryNode& root, const std::filesystem::path& path) {
    auto found = std::find_if(root.files.begin(), root.files.end(), [&](const auto& file) {
        return file->path.native() == path.native();
    });
    if (found == root.files.end())
        return false;
    root.files.erase(found);
    return true;
}

} // namespace catalogue
