#include "net/StackTransports.h"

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
    // The reply is kept whatever the status, as long as a response arrived.
    const CurlOutcome outcome = PerformWithReply(request, job.reply, KeepReply::WhenAnswered);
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
