#pragma once

#include <string>

// Small clients for the service tests: libcurl for ordinary exchanges, a raw socket for requests
// that must go out byte for byte.
namespace service::testing {

struct Reply {
    int curlCode = -1; // CURLcode of the transfer
    long status = 0;   // HTTP status, 0 when none arrived
    std::string body;  // the body bytes that arrived
};

struct Call {
    std::string url;
    std::string method = "GET"; // sent exactly as given
    std::string agent;          // User-Agent, none when empty
    std::string body;           // sent with Content-Length when method is not GET
    long timeoutMs = 30000;     // the whole transfer's time limit
};

Reply Fetch(const Call& call);
Reply Fetch(const std::string& url, const std::string& method = "GET");
// POSTs a multipart form as the client's uploads do: an empty field "parent_dir", then the bytes
// as the field "file" under fileName (sent as given).
Reply Upload(const std::string& url, const std::string& fileName, const std::string& bytes);

// Sends the bytes to 127.0.0.1:port and returns everything received until the server closes.
std::string RawExchange(int port, const std::string& bytes);

} // namespace service::testing
