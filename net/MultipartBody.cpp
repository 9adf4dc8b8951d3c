#include "net/MultipartBody.h"

#include "base/RegularFile.h"
#include "net/WireForms.h"
#include "net/WireText.h"

#include <algorithm>
#include <cstring>

namespace net {
namespace {

constexpr size_t kPieceSize = 64 * 1024;

} // namespace

MultipartBody::MultipartBody(std::u16string_view parentDir, std::u16string_view fileName,
                             const std::filesystem::path& file, ProgressSink* window)
    : m_preamble(Preamble(parentDir, fileName)), m_closing(Closing()), m_window(window) {
    m_file = base::OpenRegularFileStream(file);
    if (!m_file)
        return;
    std::error_code ec;
    const auto length = std::filesystem::file_size(file, ec);
    if (ec) {
        std::fclose(m_file);
        m_file = nullptr;
        return;
    }
    m_fileLength = static_cast<long long>(length);
}

MultipartBody::~MultipartBody() {
    if (m_file)
        std::fclose(m_file);
}

std::string MultipartBody::Preamble(std::u16string_view parentDir, std::u16string_view fileName) {
    const std::u16string boundary(MultipartBoundary.begin(), MultipartBoundary.end());
    std::u16string text;
    text += u"--" + boundary + u"\r\n";
    text += u"Content-Disposition: form-data; name=\"parent_dir\"\r\n\r\n";
    text += std::u16string(parentDir) + u"\r\n";
    text += u"--" + boundary + u"\r\n";
    text += u"Content-Disposition: form-data; name=\"file\";filename=\"";
    text += std::u16string(fileName) + u"\"\r\n";
    text += u"Content-Type: application/octet-stream\r\n\r\n";
    return TextToWire(text);
}

std::string MultipartBody::Closing() {
    return "\r\n--" + std::string(MultipartBoundary) + "--\r\n";
}

long long MultipartBody::Length() const {
    return static_cast<long long>(m_preamble.size() + m_closing.size()) + m_fileLength;
}

bool MultipartBody::LoadNextPiece() {
    // Never more than the declared length, even when the file grew meanwhile.
    const auto remaining = static_cast<size_t>(m_fileLength - m_fileSent);
    m_piece.resize(std::min(kPieceSize, remaining));
    const size_t got = std::fread(m_piece.data(), 1, m_piece.size(), m_file);
    m_piece.resize(got);
    m_pieceUsed = 0;
    return got > 0 || !std::ferror(m_file);
}

size_t MultipartBody::Read(char* buffer, size_t size, size_t readFailed) {
    if (m_stage == 0 || m_stage == 2) {
        const std::string& text = m_stage == 0 ? m_preamble : m_closing;
        const size_t count = std::min(size, text.size() - m_stageOffset);
        std::memcpy(buffer, text.data() + m_stageOffset, count);
        m_stageOffset += count;
        if (m_stageOffset == text.size()) {
            ++m_stage;
            m_stageOffset = 0;
        }
        return count > 0 || m_stage == 3 ? count : Read(buffer, size, readFailed);
    }
    if (m_stage == 3)
        return 0;
    if (m_pieceUsed == m_piece.size()) {
        if (m_fileSent >= m_fileLength) {
            m_stage = 2;
            return Read(buffer, size, readFailed);
        }
        if (!LoadNextPiece() || m_piece.empty())
            return readFailed;
    }
    const size_t count = std::min(size, m_piece.size() - m_pieceUsed);
    std::memcpy(buffer, m_piece.data() + m_pieceUsed, count);
    m_pieceUsed += count;
    if (m_pieceUsed == m_piece.size()) {
        m_fileSent += static_cast<long long>(m_piece.size());
        if (m_window)
            m_window->Post(ProgressMessage, kUploadProgress,
                           static_cast<intptr_t>(m_fileSent * 100 / m_fileLength - 15));
    }
    return count;
}

} // namespace net
