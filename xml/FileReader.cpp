#include "xml/FileReader.h"

#include <cerrno>

namespace xml {

int FileReader::Open(const std::filesystem::path& path) {
    Close();
    if (const int error = m_file.Open(path))
        return error;
    if (m_file.Size() > kMaxBytes) {
        m_file.Close();
        return EFBIG;
    }
    return 0;
}

int FileReader::ReadAt(uint64_t offset, char* buffer, size_t count) const {
    return m_file.ReadAt(offset, buffer, count);
}

int FileReader::Close() {
    return m_file.Close();
}

} // namespace xml
