#include "net/ServiceUrl.h"

#include "net/UrlEscape.h"

namespace net {

ServiceUrl::ServiceUrl(std::u16string_view root, std::u16string_view path) {
    m_text.append(root);
    m_text.append(path);
}

ServiceUrl& ServiceUrl::Add(std::u16string_view name, std::u16string_view value) {
    m_text += m_hasQuery ? u'&' : u'?';
    m_hasQuery = true;
    m_text.append(name);
    m_text += u'=';
    for (char c : PercentEncode(value))
        m_text += static_cast<char16_t>(c);
    return *this;
}

ServiceUrl& ServiceUrl::Add(std::u16string_view name, long long value) {
    const std::string digits = std::to_string(value);
    return Add(name, std::u16string(digits.begin(), digits.end()));
}

} // namespace net
