#pragma once

#include <string>
#include <string_view>

namespace net {

// Formats a request address: root + path, then "?name=value" pairs joined by '&'. Every value is
// percent-encoded as UTF-8 (PercentEncode), so typed names and search texts cannot add or cut
// parameters; names are the callers' own constants and are taken as they are.
class ServiceUrl {
public:
    ServiceUrl(std::u16string_view root, std::u16string_view path);

    ServiceUrl& Add(std::u16string_view name, std::u16string_view value);
    ServiceUrl& Add(std::u16string_view name, long long value);

    // The address so far; without parameters it carries no '?'.
    const std::u16string& Text() const { return m_text; }

private:
    std::u16string m_text;
    bool m_hasQuery = false;
};

} // namespace net
