#pragma once

#include "net/TransferOptions.h"
#include "net/Transport.h"

namespace net {

// NetStack 2: requests in libcurl's own form: "POST" with the form content type and no agent,
// downloads with the single header "User-Agent:QUORVANTEL;charset=utf-8" and progress on every
// new byte count, uploads as a libcurl form with progress as a percentage of the upload.
class CurlTransport : public Transport {
public:
    explicit CurlTransport(TransferOptions options) : m_options(options) {}
    bool Post(const PostJob& job) override;
    bool Download(const DownloadJob& job) override;
    bool Upload(const UploadJob& job) override;

private:
    TransferOptions m_options;
};

} // namespace net
