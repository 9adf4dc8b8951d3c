#include "net/UploadRun.h"

#include "net/FileHelpers.h"
#include "net/MultipartBody.h"
#include "net/WireForms.h"
#include "net/WireText.h"

#include "base/TextConvert.h"

namespace net {

CurlOutcome PerformWithReply(CurlRequest& request, std::u16string* reply, KeepReply rule) {
    std::string bytes;
    bool tooLong = false;
    const size_t limit = request.MaxReplyBytes();
    request.SetBodySink([&bytes, &tooLong, limit](std::string_view piece) {
        tooLong = piece.size() > limit - bytes.size();
        if (!tooLong)
            bytes.append(piece);
        return !tooLong; // false aborts the transfer
    });
    const CurlOutcome outcome = request.Perform();
    if (tooLong)
        return outcome; // not completed, and no part of the reply is handed on
    bool keep = false;
    switch (rule) {
    case KeepReply::WhenAnswered:
        keep = outcome.status != 0;
        break;
    case KeepReply::WhenCompleted:
        keep = outcome.completed;
        break;
    case KeepReply::WhenOk:
        keep = outcome.completed && outcome.status == 200;
        break;
    }
    if (keep && reply)
        *reply = Utf8ToText(bytes);
    return outcome;
}

bool RunMultipartUpload(CurlRequest& request, const UploadJob& job) {
    const std::u16string fileName = FileNameOfPath(base::Utf8ToUtf16(job.file.string()));
    if (job.file.string().find('/') == std::string::npos)
        return false;
    MultipartBody body(job.parentDir, fileName, job.file, job.window);
    if (!body.IsOpen())
        return false;
    request.AddHeader("Content-Type: multipart/form-data; boundary=" +
                      std::string(MultipartBoundary));
    request.SetPostReader(body.Length(), [&body](char* buffer, size_t size) {
        return body.Read(buffer, size, CURL_READFUNC_ABORT);
    });
    return PerformWithReply(request, job.reply, KeepReply::WhenCompleted).completed;
}

} // namespace net
