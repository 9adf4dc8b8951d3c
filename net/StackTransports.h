#pragma once

#include "net/TransferOptions.h"
#include "net/Transport.h"

// The three transports, one per NetStack. All are carried by libcurl; each sends the request form
// of the stack it stands for.
namespace net {

// What every stack keeps: the time-outs of its transfers.
class StackTransport : public Transport {
public:
    explicit StackTransport(TransferOptions options) : m_options(options) {}

protected:
    TransferOptions m_options;
};

// NetStack 0: requests in the form of the platform's older internet interface: agent "Raw HTML
// Reader", HTTP/1.0 posts and downloads without a content type, downloads with the extra header
// block, uploads as "QUORVANTELUPLOAD" with a hand-built multipart body. The status text of a
// download goes to the caller.
class WinInetTransport final : public StackTransport {
public:
    using StackTransport::StackTransport;
    bool Post(const PostJob& job) override;
    bool Download(const DownloadJob& job) override;
    bool Upload(const UploadJob& job) override;
};

// NetStack 1: requests in the form of the platform's HTTP service interface: the verb spelled
// "Post", agents "QUORVANTELPOST SESSION" (posts), "Raw HTML Reader" (downloads, with the
// extra header block) and "QUORVANTELPOST" (uploads with a hand-built multipart body).
class WinHttpTransport final : public StackTransport {
public:
    using StackTransport::StackTransport;
    bool Post(const PostJob& job) override;
    bool Download(const DownloadJob& job) override;
    bool Upload(const UploadJob& job) override;
};

// NetStack 2: requests in libcurl's own form: "POST" with the form content type and no agent,
// downloads with the single header "User-Agent:QUORVANTEL;charset=utf-8" and progress on every
// new byte count, uploads as a libcurl form with progress as a percentage of the upload.
class CurlTransport final : public StackTransport {
public:
    using StackTransport::StackTransport;
    bool Post(const PostJob& job) override;
    bool Download(const DownloadJob& job) override;
    bool Upload(const UploadJob& job) override;
};

} // namespace net
