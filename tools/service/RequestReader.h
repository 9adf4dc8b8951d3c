#pragma once

#include "tools/service/RecordedRequest.h"

#include <string_view>

namespace service {

// Splits a request head (request line and header lines, without the blank line) into method,
// path, query, version and headers, all as sent. Lines may end in CR LF or a lone LF. False when
// the request line does not have three parts or a header line has no colon.
bool ParseRequestHead(std::string_view head, RecordedRequest& request);

// Reads one request from a connected socket: the head, then a body of Content-Length bytes or a
// chunked body (decoded). Answers "Expect: 100-continue" before reading the body. False when the
// peer closed or went quiet before a whole request arrived, or the head is malformed.
bool ReadRequest(int fd, RecordedRequest& request);

} // namespace service
