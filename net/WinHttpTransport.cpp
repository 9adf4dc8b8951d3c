#include "net/StackTransports.h"

#include "net/DownloadRun.h"
#include "net/UploadRun.h"
#include "net/UrlEscape.h"
#include "net/WireForms.h"
#include "net/WireText.h"

namespace net {

bool WinHttpTransport::Post(const PostJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.SetAgent(kPostSessionAgent);
    request.SetVerb("Post");
    request.AddHeader(kFormContentType);
    request.AddHeader("Accept:");
    request.SetPostBody(TextToWire(job.body));
    // The reply is kept whatever the status, as long as a response arrived.
    const CurlOutcome outcome = PerformWithReply(request, job.reply, KeepReply::WhenAnswered);
    return outcome.completed && outcome.status == 200;
}

bool WinHttpTransport::Download(const DownloadJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.SetAgent(kReaderAgent);
    request.AddHeader("Accept:");
    AddDownloadHeaderBlock(request);
    DownloadJob withoutStatus = job;
    withoutStatus.status = nullptr;
    return RunDownload(request, withoutStatus, ProgressStyle::Throttled);
}

bool WinHttpTransport::Upload(const UploadJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.SetAgent(kPostAgent);
    request.SetVerb("Post");
    request.AddHeader("Accept:");
    request.AddHeader("Expect:");
    return RunMultipartUpload(request, job);
}

} // namespace net
