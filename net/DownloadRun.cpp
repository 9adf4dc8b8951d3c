#include "net/DownloadRun.h"

#include "base/ReplacingFile.h"
#include "net/ProgressThrottle.h"
#include "net/WireForms.h"

#include <algorithm>
#include <memory>

namespace net {
namespace {

constexpr std::chrono::milliseconds kProgressInterval{400};

void PostBytes(const DownloadJob& job, curl_off_t bytes) {
    if (job.window)
        job.window->Post(ProgressMessage, static_cast<uintptr_t>(job.itemId) << 16,
                         static_cast<intptr_t>(bytes));
}

// Posts each new byte count; reaching the announced total posts it once more.
void FollowEveryChange(CurlRequest& request, const DownloadJob& job) {
    auto last = std::make_shared<curl_off_t>(0);
    request.SetProgress([&job, last](const TransferCounts& counts) {
        if (counts.downloaded <= 0 || counts.downloaded == *last)
            return;
        *last = counts.downloaded;
        PostBytes(job, counts.downloaded);
        if (counts.downloaded == counts.downloadTotal)
            PostBytes(job, counts.downloaded);
    });
}

} // namespace

void AddDownloadHeaderBlock(CurlRequest& request) {
    std::string_view block = kDownloadHeaderBlock;
    while (!block.empty()) {
        const size_t end = std::min(block.find('\n'), block.size());
        std::string_view line = block.substr(0, end);
        block.remove_prefix(std::min(end + 1, block.size()));
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            request.AddHeader(line);
    }
}

bool RunDownload(CurlRequest& request, const DownloadJob& job, ProgressStyle style) {
    base::ReplacingFile file;
    if (file.Create(job.target) != 0)
        return false;
    curl_off_t total = 0;
    ProgressThrottle throttle(kProgressInterval);
    request.SetBodySink([&](std::string_view bytes) {
        if (file.Write(bytes) != 0)
            return false;
        total += static_cast<curl_off_t>(bytes.size());
        if (style == ProgressStyle::Throttled && throttle.Due())
            PostBytes(job, total);
        return true;
    });
    if (style == ProgressStyle::EveryChange)
        FollowEveryChange(request, job);
    const CurlOutcome outcome = request.Perform();
    if (style == ProgressStyle::Throttled && total != 0)
        PostBytes(job, total);
    if (job.status && outcome.status != 0) {
        const std::string code = std::to_string(outcome.status);
        job.status->assign(code.begin(), code.end());
    }
    return outcome.completed && outcome.status == 200 && file.Commit() == 0;
}

} // namespace net
