#include "tools/service/RequestReader.h"

#include "tools/service/SocketIo.h"

#include <cctype>
#include <cstdlib>

namespace service {

namespace {

constexpr size_t kMaxHead = 64 * 1024;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Finds the blank line that ends the head; headEnd is where it starts, bodyStart just after it.
bool FindHeadEnd(const std::string& buffer, size_t& headEnd, size_t& bodyStart) {
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i] != '\n')
            continue;
        size_t next = i + 1;
        if (next < buffer.size() && buffer[next] == '\r')
            ++next;
        if (next < buffer.size() && buffer[next] == '\n') {
            headEnd = (i > 0 && buffer[i - 1] == '\r') ? i - 1 : i;
            bodyStart = next + 1;
            return true;
        }
    }
    return false;
}

// Makes `buffer` hold at least `size` bytes, reading more from the socket as needed.
bool FillTo(int fd, std::string& buffer, size_t size) {
    while (buffer.size() < size)
        if (ReceiveInto(fd, buffer) <= 0)
            return false;
    return true;
}

// Reads up to and including the next line end from `pos`; the line goes to `line`.
bool NextLine(int fd, std::string& buffer, size_t& pos, std::string& line) {
    size_t end;
    while ((end = buffer.find('\n', pos)) == std::string::npos)
        if (buffer.size() - pos > kMaxHead || ReceiveInto(fd, buffer) <= 0)
            return false;
    line = std::string(Trim(std::string_view(buffer).substr(pos, end - pos)));
    pos = end + 1;
    return true;
}

bool ReadChunked(int fd, std::string& buffer, std::string& body) {
    size_t pos = 0;
    std::string line;
    for (;;) {
        if (!NextLine(fd, buffer, pos, line))
            return false;
        char* end = nullptr;
        unsigned long size = std::strtoul(line.c_str(), &end, 16);
        if (end == line.c_str())
            return false;
        if (size == 0)
            break;
        if (!FillTo(fd, buffer, pos + size + 2))
            return false;
        body.append(buffer, pos, size);
        pos += size + 2;
    }
    // Trailer lines up to the closing blank line.
    do {
        if (!NextLine(fd, buffer, pos, line))
            return false;
    } while (!line.empty());
    return true;
}

} // namespace

bool ParseRequestHead(std::string_view head, RecordedRequest& request) {
    size_t lineEnd = head.find('\n');
    std::string_view requestLine = Trim(head.substr(0, lineEnd));
    size_t first = requestLine.find(' ');
    size_t last = requestLine.rfind(' ');
    if (first == std::string_view::npos || first == last)
        return false;
    request.method = std::string(requestLine.substr(0, first));
    std::string_view target = Trim(requestLine.substr(first + 1, last - first - 1));
    request.version = std::string(requestLine.substr(last + 1));
    size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    request.query =
        question == std::string_view::npos ? "" : std::string(target.substr(question + 1));
    request.headers.clear();
    while (lineEnd != std::string_view::npos) {
        head.remove_prefix(lineEnd + 1);
        lineEnd = head.find('\n');
        std::string_view line = Trim(head.substr(0, lineEnd));
        if (line.empty())
            continue;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return false;
        request.headers.emplace_back(std::string(line.substr(0, colon)),
                                     std::string(Trim(line.substr(colon + 1))));
    }
    return !request.method.empty() && !target.empty();
}

bool ReadRequest(int fd, RecordedRequest& request) {
    std::string buffer;
    size_t headEnd = 0;
    size_t bodyStart = 0;
    while (!FindHeadEnd(buffer, headEnd, bodyStart))
        if (buffer.size() > kMaxHead || ReceiveInto(fd, buffer) <= 0)
            return false;
    if (!ParseRequestHead(std::string_view(buffer).substr(0, headEnd), request))
        return false;
    std::string rest = buffer.substr(bodyStart);
    bool chunked = Lower(request.Header("Transfer-Encoding")).find("chunked") != std::string::npos;
    std::string lengthText = request.Header("Content-Length");
    size_t length = chunked ? 0 : std::strtoull(lengthText.c_str(), nullptr, 10);
    if (Lower(request.Header("Expect")) == "100-continue" && (chunked || rest.size() < length))
        SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    if (chunked)
        return ReadChunked(fd, rest, request.body);
    if (!FillTo(fd, rest, length))
        return false;
    request.body = rest.substr(0, length);
    return true;
}

} // namespace service
