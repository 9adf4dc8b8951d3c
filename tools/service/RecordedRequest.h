#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace service {

// One request exactly as it arrived on the wire.
struct RecordedRequest {
    std::string method;  // as sent: "Post", "POST", "GET"
    std::string path;    // as sent, without the query and still percent-encoded
    std::string query;   // raw query text after '?', undecoded; "" when there is none
    std::string version; // "HTTP/1.0" or "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers; // in arrival order, names as sent
    std::string body;                                         // raw bytes (chunked bodies decoded)

    // Value of the first header of that name, compared case-insensitively; "" if none.
    std::string Header(std::string_view name) const;
};

} // namespace service
