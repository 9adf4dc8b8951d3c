#pragma once

#include <string_view>

// The fixed texts the transports send.
namespace net {

inline constexpr const char* kReaderAgent = "Raw HTML Reader";
inline constexpr const char* kPostSessionAgent = "QUORVANTELPOST SESSION";
inline constexpr const char* kPostAgent = "QUORVANTELPOST";
inline constexpr const char* kUploadAgent = "QUORVANTELUPLOAD";
inline constexpr std::string_view kCurlDownloadHeader = "User-Agent:QUORVANTEL;charset=utf-8";
// Passed as additional headers exactly as written: lines separated by line feeds.
inline constexpr std::string_view kDownloadHeaderBlock =
    "\napp:'Quorvantel'\nversion:'1.0'\ndevice:'windows'\n\r";
inline constexpr std::string_view kFormContentType =
    "Content-Type: application/x-www-form-urlencoded";
inline constexpr std::string_view kCurlUploadContentType = "Content-Type:  multipart/form-data";

// The boundary of every multipart upload (27 hyphens and 19 characters).
inline constexpr std::string_view MultipartBoundary =
    "---------------------------0m9i4p222q0Gs4Pvv1k";

} // namespace net
