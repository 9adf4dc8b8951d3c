#pragma once

#include "net/TransferOptions.h"

#include <chrono>
#include <curl/curl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace net {

enum class HttpVersion { Http10, Http11 };

// Byte counts libcurl reports while a transfer runs (totals are 0 while unknown).
struct TransferCounts {
    curl_off_t downloadTotal = 0;
    curl_off_t downloaded = 0;
    curl_off_t uploadTotal = 0;
    curl_off_t uploaded = 0;
};

// How a request ended: completed is true when the exchange finished without a transport error;
// status is the HTTP status (0 when no response arrived).
struct CurlOutcome {
    bool completed = false;
    long status = 0;
};

// One HTTP request on its own libcurl handle with the settings every transport shares: http and
// https only, certificate checks on, up to ten redirects followed (more fail the request), the
// connect time-out and the stall abort of TransferOptions. The transports set what differs (verb,
// version, agent, headers).
class CurlRequest {
public:
    using BodySink = std::function<bool(std::string_view)>;
    using ProgressHandler = std::function<void(const TransferCounts&)>;
    using Reader = std::function<size_t(char*, size_t)>;

    CurlRequest(std::string url, const TransferOptions& options);
    ~CurlRequest();
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    // The verb exactly as spelled on the request line ("Post" stays "Post").
    void SetVerb(const char* verb);
    void SetHttpVersion(HttpVersion version);
    void SetAgent(const char* agent);
    // Adds a header line "Name: value"; "Name:" with nothing after it suppresses libcurl's own.
    void AddHeader(std::string_view line);
    // Posts these bytes as the body (the length is declared).
    void SetPostBody(std::string body);
    // Posts length bytes that reader hands out piece by piece; a reader that returns
    // CURL_READFUNC_ABORT ends the transfer as failed.
    void SetPostReader(curl_off_t length, Reader reader);
    // Adds a multipart form part with a text value, or with a file's content under a file name.
    void AddFormText(const char* name, const std::string& value);
    void AddFormFile(const char* name, const std::string& fileName,
                     const std::filesystem::path& file);
    // Receives the response body; returning false aborts the transfer.
    void SetBodySink(BodySink sink) { m_sink = std::move(sink); }
    void SetProgress(ProgressHandler handler) { m_progress = std::move(handler); }
    // The longest reply the caller may keep in memory (TransferOptions::maxReplyBytes).
    size_t MaxReplyBytes() const { return m_maxReplyBytes; }

    CurlOutcome Perform();

private:
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow);

    bool Stalled(curl_off_t moved);

    CURL* m_curl = nullptr;
    curl_slist* m_headers = nullptr;
    curl_mime* m_form = nullptr;
    std::string m_url;
    std::string m_body;
    BodySink m_sink;
    ProgressHandler m_progress;
    Reader m_reader;
    std::chrono::milliseconds m_stallTimeout;
    size_t m_maxReplyBytes;
    curl_off_t m_moved = 0;
    std::chrono::steady_clock::time_point m_lastMove{};
};

} // namespace net
