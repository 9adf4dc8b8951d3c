#include "xml/XmlDoc.h"

#include "xml/TextFile.h"

namespace xml {

bool XmlDoc::LoadFile(const std::filesystem::path& path) {
    std::u16string text;
    const bool read = LoadTextFile(path, text, m_report, m_fileFlags);
    m_text = std::move(text);
    Parse();
    return read && IsWellFormed();
}

bool XmlDoc::SaveFile(const std::filesystem::path& path, std::u16string& report) {
    return SaveTextFile(path, m_text, report, m_fileFlags);
}

} // namespace xml
