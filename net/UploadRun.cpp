#include "net/UploadRun.h"

#include "net/FileHelpers.h"
#include "net/MultipartBody.h"
#include "net/WireForms.h"
#include "net/WireText.h"

#include "base/TextConvert.h"

namespace net {

CurlOutcome PerformWithReply(CurlRequest& request, std::u16string* reply, KeepReply rule) {
    std::string bytes;
    request.SetBodySink([&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    const CurlOutcome outcome = request.Perform();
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
