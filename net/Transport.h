#pragma once

#include "net/ProgressSink.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace net {

// A post whose reply text the caller parses.
struct PostJob {
    std::u16string url;
    std::u16string body;
    std::u16string* reply = nullptr; // receives the decoded body (per transport, see there)
};

// A GET into a file, with progress posted to window (may be null) under itemId.
struct DownloadJob {
    std::u16string url;
    std::filesystem::path target;
    std::u16string* status = nullptr; // the status code as text (first transport only); may be null
    uint16_t itemId = 0;
    ProgressSink* window = nullptr;
};

// A multipart form post of one file with the field "parent_dir".
struct UploadJob {
    std::u16string url;
    std::u16string parentDir;
    std::filesystem::path file;
    ProgressSink* window = nullptr;
    std::u16string* reply = nullptr;
};

// One of the three interchangeable ways of talking HTTP (NetStack 0, 1, 2). Each returns true
// only when its own success rule holds; it never throws.
class Transport {
public:
    virtual ~Transport() = default;
    virtual bool Post(const PostJob& job) = 0;
    virtual bool Download(const DownloadJob& job) = 0;
    virtual bool Upload(const UploadJob& job) = 0;
};

} // namespace net
