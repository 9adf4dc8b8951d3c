#include "net/UploadRun.h"

#include "net/FileHelpers.h"
#include "net/MultipartBody.h"
#include "net/WireForms.h"
#include "net/WireText.h"

#include "xml/TextCodec.h"

namespace net {

void CollectBody(CurlRequest& request, std::string& bytes) {
    request.SetBodySink([&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
}

bool RunMultipartUpload(CurlRequest& request, const UploadJob& job) {
    const std::u16string fileName = FileNameOfPath(xml::Utf8ToUtf16(job.file.string()));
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
    std::string reply;
    CollectBody(request, reply);
    if (!request.Perform().completed)
        return false;
    if (job.reply)
        *job.reply = Utf8ToText(reply);
    return true;
}

} // namespace net
