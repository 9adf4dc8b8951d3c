#pragma once

#include "net/TransferOptions.h"
#include "net/Transport.h"

namespace net {

// NetStack 0: requests in the form of the platform's older internet interface: agent "Raw HTML
// Reader", HTTP/1.0 posts and downloads without a content type, downloads with the extra header
// block, uploads as "QUORVANTELUPLOAD" with a hand-built multipart body. The status text of a
// download goes to the caller.
class WinInetTransport : public Transport {
public:
    explicit WinInetTransport(TransferOptions options) : m_options(options) {}
    bool Post(const PostJob& job) override;
    bool Download(const DownloadJob& job) override;
    bool Upload(const UploadJob& job) override;

private:
    TransferOptions m_options;
};

} // namespace net
