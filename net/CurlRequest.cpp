#include "net/CurlRequest.h"

#include <mutex>

namespace net {
namespace {

// Redirects followed before a request fails: enough for any real chain of moves, while a loop
// ends at once instead of running until the stall time-out.
constexpr long kMaxRedirects = 10;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlRequest::CurlRequest(std::string url, const TransferOptions& options)
    : m_url(std::move(url)), m_stallTimeout(options.stallTimeout),
      m_maxReplyBytes(options.maxReplyBytes) {
    InitCurlOnce();
    m_curl = curl_easy_init();
    if (!m_curl)
        return;
    curl_easy_setopt(m_curl, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(m_curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlRequest::OnWrite);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &CurlRequest::OnProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
}

CurlRequest::~CurlRequest() {
    if (m_curl)
        curl_easy_cleanup(m_curl);
    curl_mime_free(m_form);
    curl_slist_free_all(m_headers);
}

void CurlRequest::SetVerb(const char* verb) {
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, verb);
}

void CurlRequest::SetHttpVersion(HttpVersion version) {
    const long value =
        version == HttpVersion::Http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1;
    curl_easy_setopt(m_curl, CURLOPT_HTTP_VERSION, value);
}

void CurlRequest::SetAgent(const char* agent) {
    curl_easy_setopt(m_curl, CURLOPT_USERAGENT, agent);
}

void CurlRequest::AddHeader(std::string_view line) {
    const std::string text(line);
    if (curl_slist* list = curl_slist_append(m_headers, text.c_str()))
        m_headers = list;
}

void CurlRequest::SetPostBody(std::string body) {
    m_body = std::move(body);
    curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, m_body.data());
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
}

void CurlRequest::SetPostReader(curl_off_t length, Reader reader) {
    m_reader = std::move(reader);
    curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, length);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &CurlRequest::OnRead);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, this);
}

void CurlRequest::AddFormText(const char* name, const std::string& value) {
    if (!m_form)
        m_form = curl_mime_init(m_curl);
    curl_mimepart* part = curl_mime_addpart(m_form);
    curl_mime_name(part, name);
    curl_mime_data(part, value.data(), value.size());
}

void CurlRequest::AddFormFile(const char* name, const std::string& fileName,
                              const std::filesystem::path& file) {
    if (!m_form)
        m_form = curl_mime_init(m_curl);
    curl_mimepart* part = curl_mime_addpart(m_form);
    curl_mime_name(part, name);
    curl_mime_filedata(part, file.c_str());
    curl_mime_filename(part, fileName.c_str());
}

CurlOutcome CurlRequest::Perform() {
    CurlOutcome outcome;
    if (!m_curl)
        return outcome;
    if (m_headers)
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
    if (m_form)
        curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, m_form);
    outcome.completed = curl_easy_perform(m_curl) == CURLE_OK;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &outcome.status);
    return outcome;
}

size_t CurlRequest::OnWrite(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<CurlRequest*>(self);
    const size_t bytes = size * count;
    if (request->m_sink && !request->m_sink(std::string_view(data, bytes)))
        return 0;
    return bytes;
}

size_t CurlRequest::OnRead(char* buffer, size_t size, size_t count, void* self) {
    return static_cast<CurlRequest*>(self)->m_reader(buffer, size * count);
}

int CurlRequest::OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                            curl_off_t ulNow) {
    auto* request = static_cast<CurlRequest*>(self);
    if (request->m_progress)
        request->m_progress(TransferCounts{dlTotal, dlNow, ulTotal, ulNow});
    return request->Stalled(dlNow + ulNow) ? 1 : 0;
}

// libcurl's own low-speed check averages over several seconds, so a burst followed by silence
// would be noticed late; this watches the last time any byte moved instead. libcurl calls the
// progress function at least once a second while it waits.
bool CurlRequest::Stalled(curl_off_t moved) {
    const auto now = std::chrono::steady_clock::now();
    if (moved != m_moved || m_lastMove == std::chrono::steady_clock::time_point{}) {
        m_moved = moved;
        m_lastMove = now;
        return false;
    }
    return now - m_lastMove > m_stallTimeout;
}

} // namespace net
