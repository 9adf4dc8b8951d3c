#include "net/StackTransports.h"

#include "net/DownloadRun.h"
#include "net/FileHelpers.h"
#include "net/UploadRun.h"
#include "net/UrlEscape.h"
#include "net/WireForms.h"
#include "net/WireText.h"

#include "base/TextConvert.h"

#include <memory>

namespace net {
namespace {

// Posts the upload's percentage whenever it changes.
void FollowUpload(CurlRequest& request, ProgressSink* window) {
    if (!window)
        return;
    auto last = std::make_shared<intptr_t>(-1);
    request.SetProgress([window, last](const TransferCounts& counts) {
        if (counts.uploadTotal <= 0)
            return;
        const auto percent = static_cast<intptr_t>(counts.uploaded * 100 / counts.uploadTotal);
        if (percent == *last)
            return;
        *last = percent;
        window->Post(ProgressMessage, kUploadProgress, percent);
    });
}

} // namespace

bool CurlTransport::Post(const PostJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.AddHeader(kFormContentType);
    request.SetPostBody(TextToWire(job.body));
    const CurlOutcome outcome = PerformWithReply(request, job.reply, KeepReply::WhenOk);
    return outcome.completed && outcome.status == 200;
}

bool CurlTransport::Download(const DownloadJob& job) {
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.AddHeader(kCurlDownloadHeader);
    DownloadJob withoutStatus = job;
    withoutStatus.status = nullptr;
    return RunDownload(request, withoutStatus, ProgressStyle::EveryChange);
}

bool CurlTransport::Upload(const UploadJob& job) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(job.file, ec))
        return false;
    CurlRequest request(EscapedUrlBytes(job.url), m_options);
    request.AddHeader(kCurlUploadContentType);
    request.AddFormText("parent_dir", TextToWire(job.parentDir));
    const std::u16string fileName = FileNameOfPath(base::Utf8ToUtf16(job.file.string()));
    request.AddFormFile("file", TextToWire(fileName), job.file);
    FollowUpload(request, job.window);
    const CurlOutcome outcome = PerformWithReply(request, job.reply, KeepReply::WhenOk);
    return outcome.completed && outcome.status == 200;
}

} // namespace net
