#pragma once

#include "net/CurlRequest.h"
#include "net/Transport.h"

namespace net {

// How a download reports progress: at most once per 400 ms plus a final post of the total, or
// whenever libcurl reports a new byte count (twice when it reaches the announced total).
enum class ProgressStyle { Throttled, EveryChange };

// Runs a prepared GET into a temporary file beside job.target and renames it into place when the
// exchange completed with status 200. Otherwise the target is left as it was and false returned.
// Progress goes to job.window with wParam = itemId << 16 and lParam = bytes so far; a 0-byte
// body posts nothing.
bool RunDownload(CurlRequest& request, const DownloadJob& job, ProgressStyle style);

// The extra header block split into its header lines (empty lines and the final CR dropped).
void AddDownloadHeaderBlock(CurlRequest& request);

} // namespace net
