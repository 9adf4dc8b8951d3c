#include "net/WinInetTransport.h"

#include "net/DownloadRun.h"
#include "net/UploadRun.h"
#include "net/UrlEscape.h"
#include "net/WireForms.h"
#include "net/WireText.h"

namespace net {

bool WinInetTransport::Post(const PostJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.SetAgent(kReaderAgent);
    request.SetHttpVersion(HttpVersion::Http10);
    // No extra headers: suppress the ones libcurl would add on its own.
    request.AddHeader("Content-Type:");
    request.AddHeader("Accept:");
    request.SetPostBody(TextToWire(job.body));
    std::string body;
    CollectBody(request, body);
    const CurlOutcome outcome = request.Perform();
    if (outcome.status != 0 && job.reply)
        *job.reply = Utf8ToText(body);
    return outcome.completed && outcome.status == 200;
}

bool WinInetTransport::Download(const DownloadJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.SetAgent(kReaderAgent);
    request.SetHttpVersion(HttpVersion::Http10);
    request.AddHeader("Accept:");
    AddDownloadHeaderBlock(request);
    return RunDownload(request, job, ProgressStyle::Throttled);
}

bool WinInetTransport::Upload(const UploadJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.SetAgent(kUploadAgent);
    request.AddHeader("Accept:");
    request.AddHeader("Expect:");
    return RunMultipartUpload(request, job);
}

} // namespace net
