#pragma once

#include "net/ProgressSink.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace net {

// The body of a form upload as the first two transports send it: a preamble with the field
// "parent_dir" and the head of the field "file" (no space before "filename"), the file's bytes,
// and the closing line, all around MultipartBoundary. The file is read in 64 KiB pieces while
// the transfer asks for bytes, so memory does not grow with the file.
class MultipartBody {
public:
    // Opens file; IsOpen() is false when it cannot be read. fileName goes into "filename".
    MultipartBody(std::u16string_view parentDir, std::u16string_view fileName,
                  const std::filesystem::path& file, ProgressSink* window);
    ~MultipartBody();
    MultipartBody(const MultipartBody&) = delete;
    MultipartBody& operator=(const MultipartBody&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // The declared length: preamble, file and closing line.
    long long Length() const;
    // Copies up to size next bytes into buffer; 0 at the end; readFailed when the file cannot be
    // read (or shrank). After each whole file piece handed out it posts ProgressMessage with
    // wParam 2 and lParam = trunc(file bytes sent * 100 / file length) - 15.
    size_t Read(char* buffer, size_t size, size_t readFailed);

    static std::string Preamble(std::u16string_view parentDir, std::u16string_view fileName);
    static std::string Closing();

private:
    bool LoadNextPiece();

    std::string m_preamble;
    std::string m_closing;
    std::FILE* m_file = nullptr;
    long long m_fileLength = 0;
    long long m_fileSent = 0;
    std::vector<char> m_piece;
    size_t m_pieceUsed = 0;
    size_t m_stageOffset = 0; // offset into the preamble or the closing line
    int m_stage = 0;          // 0 preamble, 1 file, 2 closing, 3 done
    ProgressSink* m_window = nullptr;
};

} // namespace net
