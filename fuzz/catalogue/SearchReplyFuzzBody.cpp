#include "fuzz/catalogue/SearchReplyFuzzBody.h"

#include "base/SafeName.h"
#include "base/TextConvert.h"
#include "catalogue/SearchReply.h"

#include <cstdlib>
#include <string_view>

namespace catalogue {

void FuzzSearchReply(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SearchReply reply = ReadSearchReply(base::Utf8ToUtf16(bytes));
    if (!reply.ok && (!reply.items.empty() || !reply.versions.empty()))
        std::abort();
    for (const CacheVersion& version : reply.versions)
        if (!base::IsSafeName(version.name))
            std::abort();
    for (const ReplyItem& item : reply.items)
        if (!base::IsSafeName(item.fileName) || !base::IsSafeName(item.gallery) ||
            !base::IsSafeName(item.category))
            std::abort();
}

} // namespace catalogue
