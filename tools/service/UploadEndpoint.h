#pragma once

#include <filesystem>
#include <string>

namespace httplib {
struct Request;
}

namespace service {

// Stores every file part of a multipart request in `folder` under its own file name (read as
// UTF-8, or GB18030 when it is not valid UTF-8). A part whose name is empty, "." or "..", or holds
// a path separator or NUL is refused. Returns the reply: "<root><code>0</code></root>" when at
// least one file was stored and none refused, else code 1.
std::string StoreUploadedFiles(const httplib::Request& request,
                               const std::filesystem::path& folder);

} // namespace service
