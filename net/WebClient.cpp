#include "net/WebClient.h"

#include "base/SettingsKeys.h"
#include "net/StackTransports.h"

namespace net {

WebClient::WebClient(base::Settings& settings, TransferOptions options)
    : m_settings(settings), m_transports{std::make_unique<WinInetTransport>(options),
                                         std::make_unique<WinHttpTransport>(options),
                                         std::make_unique<CurlTransport>(options)} {}

WebClient::WebClient(base::Settings& settings, Transports transports)
    : m_settings(settings), m_transports(std::move(transports)) {}

// With the stored stack, a success is written when it differs from the stored value; with a
// stack given by the caller the comparison value is 0, so a success on stack 0 writes nothing.
bool WebClient::Rotate(int firstStack, const std::function<bool(Transport&)>& attempt) {
    const bool useStored = firstStack < 0;
    const int stored = useStored ? m_settings.GetInt(base::settings::kNetUseInet,
                                                     base::settings::kNetUseInetDefault)
                                 : 0;
    int first = useStored ? stored : firstStack;
    if (first < 0 || first > 2)
        first = static_cast<int>(NetStack::Curl);
    for (int i = 0; i < 3; ++i) {
        const int stack = (first + i) % 3;
        if (!m_transports[stack] || !attempt(*m_transports[stack]))
            continue;
        if (stack != stored)
            m_settings.SetInt(base::settings::kNetUseInet, stack);
        return true;
    }
    return false;
}

bool WebClient::Post(std::u16string_view url, std::u16string_view body, std::u16string& reply) {
    const PostJob job{std::u16string(url), std::u16string(body), &reply};
    return Rotate(kStoredStack, [&job](Transport& transport) { return transport.Post(job); });
}

bool WebClient::DownloadFile(std::u16string_view url, const std::filesystem::path& target,
                             std::u16string* status, int firstStack, uint16_t itemId,
                             ProgressSink* window) {
    const DownloadJob job{std::u16string(url), target, status, itemId, window};
    return Rotate(firstStack, [&job](Transport& transport) { return transport.Download(job); });
}

bool WebClient::UploadFile(std::u16string_view url, std::u16string_view parentDir,
                           const std::filesystem::path& file, int firstStack, ProgressSink* window,
                           std::u16string& reply) {
    const UploadJob job{std::u16string(url), std::u16string(parentDir), file, window, &reply};
    return Rotate(firstStack, [&job](Transport& transport) { return transport.Upload(job); });
}

} // namespace net
