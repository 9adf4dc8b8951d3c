#include "xml/XmlDoc.h"

#include "xml/ParseRun.h"
#include "xml/ResultReport.h"
#include "xml/TextFile.h"

#include <optional>

namespace xml {

// Parses a file's text piece by piece while it is decoded, so that each piece is scanned while
// it is still in the processor's cache. The parse report is kept apart until the file report is
// complete, and then follows it under the report's length limit, as if written after it.
class XmlDoc::StreamParse final : public TextListener {
public:
    explicit StreamParse(XmlDoc& doc) : m_doc(doc) {}

    void Grown(const std::u16string& text) override {
        if (!m_run) {
            m_doc.BeginParse(text.capacity());
            m_run.emplace(text, m_report);
        }
        m_run->scanner.Extend(text);
        if (text.size() >= m_run->retryAt)
            m_doc.ParseTokens(*m_run, TextEnd::MoreToCome);
    }
    void Restart() override {
        m_run.reset();
        m_report.clear();
    }

    // Parses what is left of the whole text; `read` false means there is no text. An empty
    // text is parsed to no entries and no report, as SetText does.
    void Finish(bool read) {
        const std::u16string& text = m_doc.m_text;
        if (!read || text.empty()) {
            m_run.reset();
            m_doc.BeginParse(text.size());
            return;
        }
        if (!m_run) {
            m_doc.BeginParse(text.size());
            m_run.emplace(text, m_report);
        }
        m_run->scanner.Extend(text);
        m_doc.ParseTokens(*m_run, TextEnd::Final);
        m_doc.EndParse(*m_run);
        AppendEntries(m_doc.m_report);
    }

private:
    // Every entry begins with '<', which the escaped attribute values never hold.
    void AppendEntries(std::u16string& report) const {
        for (size_t at = 0; at < m_report.size() && report.size() < kReportLimit;) {
            const size_t next = std::min(m_report.find(u'<', at + 1), m_report.size());
            report.append(m_report, at, next - at);
            at = next;
        }
    }

    XmlDoc& m_doc;
    std::optional<ParseRun> m_run;
    std::u16string m_report;
};

bool XmlDoc::LoadFile(const std::filesystem::path& path) {
    StreamParse parse(*this);
    const bool read = LoadTextFile(path, m_text, m_report, m_fileFlags, &parse);
    parse.Finish(read);
    return read && IsWellFormed();
}

bool XmlDoc::SaveFile(const std::filesystem::path& path, std::u16string& report) {
    return SaveTextFile(path, m_text, report, m_fileFlags);
}

} // namespace xml
