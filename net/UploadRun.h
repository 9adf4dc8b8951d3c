#pragma once

#include "net/CurlRequest.h"
#include "net/Transport.h"

namespace net {

// Sends job.file as the multipart body of MultipartBody on a prepared request (verb and agent
// set by the caller), with the header "Content-Type: multipart/form-data; boundary=...".
// Fails at once when the file cannot be opened or its path has no '/' before the name. True when
// every byte was sent and the exchange completed, whatever the status; the reply then holds
// the decoded response body.
bool RunMultipartUpload(CurlRequest& request, const UploadJob& job);

// When a response body is handed to the caller: as soon as any response arrived, when the
// exchange completed, or only for a completed exchange with status 200.
enum class KeepReply { WhenAnswered, WhenCompleted, WhenOk };

// Performs the request, collecting the response body, and decodes it into *reply (when given)
// under rule. A body longer than the request's MaxReplyBytes aborts the transfer, which then
// counts as not completed, and leaves *reply untouched under every rule.
CurlOutcome PerformWithReply(CurlRequest& request, std::u16string* reply, KeepReply rule);

} // namespace net
