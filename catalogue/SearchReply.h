#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// A folder of the search cache and its version, from a "ver" element.
struct CacheVersion {
    std::u16string name;
    int32_t t = 0;
};

// A block found by the service, from an "item" element.
struct ReplyItem {
    std::u16string fileName; // "filename"
    std::u16string gallery;  // "classify"
    std::u16string category; // "subclass"
    std::u16string downloadUrl;
    int32_t size = 0;
};

// The service's answer to a block search.
struct SearchReply {
    bool ok = false;      // a non-empty, well-formed XML reply
    bool prefetch = true; // the root's "nom" is not "0"
    std::vector<CacheVersion> versions;
    std::vector<ReplyItem> items;
    size_t refused = 0; // entries left out because a name could leave its folder
};

// The block search address: serviceRoot + "/gallery/search_gallery2?search_content=" + the text
// percent-encoded as UTF-8 + "&excepts=". The text cannot add or cut parameters.
std::u16string SearchUrl(std::u16string_view serviceRoot, std::u16string_view text);

// Reads a reply: the "root" element's "nom", its "ver" elements, then the "item" elements after
// the last "ver" (an "item" before it is not read). A "ver" or "item" whose folder or file name
// is empty, ".", "..", or holds '/', '\' or NUL is left out (counted in refused). Not ok, and
// empty, when the text is empty or not well-formed.
SearchReply ReadSearchReply(std::u16string text);

} // namespace catalogue
