#pragma once

#include "net/TransferOptions.h"
#include "net/Transport.h"

namespace net {

// NetStack 1: requests in the form of the platform's HTTP service interface: the verb spelled
// "Post", agents "QUORVANTELPOST SESSION" (posts), "Raw HTML Reader" (downloads, with the
// extra header block) and "QUORVANTELPOST" (uploads with a hand-built multipart body).
class WinHttpTransport : public Transport {
public:
    explicit WinHttpTransport(TransferOptions options) : m_options(options) {}
    bool Post(const PostJob& job) override;
    bool Download(const DownloadJob& job) override;
    bool Upload(const UploadJob& job) override;

private:
    TransferOptions m_options;
};

} // namespace net
