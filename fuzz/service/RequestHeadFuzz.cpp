#include "base/SafeName.h"
#include "tools/service/RequestReader.h"
#include "tools/service/UrlText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Request heads come from any client on the machine: the parser must never crash, and what it
// accepts must be usable as the log promises (a verb, names without separators, one-line values).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    service::RecordedRequest request;
    if (service::ParseRequestHead(text, request)) {
        if (request.method.empty() || request.method.find(' ') != std::string::npos)
            std::abort();
        for (const auto& [name, value] : request.headers)
            if (name.empty() || name.find_first_of(":\n") != std::string::npos ||
                value.find('\n') != std::string::npos)
                std::abort();
        request.Header("Content-Length");
    }
    if (service::PercentDecode(text).size() > size)
        std::abort();
    base::IsSafeName(service::WireNameToUtf8(text));
    return 0;
}
