#include "fuzz/xml/XmlDocFuzzBody.h"

#include "xml/EncodingSniffer.h"
#include "xml/ResultReport.h"
#include "xml/TextFile.h"
#include "xml/XmlDoc.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace xml {
namespace {

// Visits every element depth-first through the public cursor, reading as callers do.
void Walk(XmlDoc& doc, int depth) {
    while (doc.FindElement()) {
        for (const char16_t* name : {u"id", u"name", u"a", u"encoding", u"x[1]"})
            doc.GetAttribute(name);
        doc.GetElementText();
        if (doc.FindChildElement()) {
            doc.GetChildText();
            doc.GetChildAttribute(u"id");
        }
        if (depth < 200 && doc.EnterElement()) {
            Walk(doc, depth + 1);
            doc.LeaveElement();
        }
    }
}

void Exercise(XmlDoc& doc) {
    Walk(doc, 0);
    doc.SetText(std::u16string(doc.Text()));
    if (doc.FindElement() && doc.EnterElement()) {
        doc.AddElement(u"item", u"a<b");
        doc.SetAttribute(u"id", u"1\"'&");
        doc.FindElement();
        doc.SetAttribute(u"a", u"");
        doc.AddElement(u"n", u"", LineBreak::Off);
    }
    Walk(doc, 0);
}

// A file's text is parsed while it is read. The result must be the parse of the whole text at
// once: the same table, and the file report followed by as much of the parse report as fits.
void CheckStreamedParse(const std::filesystem::path& path) {
    XmlDoc streamed;
    const bool loaded = streamed.LoadFile(path);
    std::u16string text, expected;
    FileFlags flags = 0;
    const bool read = LoadTextFile(path, text, expected, flags);
    XmlDoc whole;
    whole.SetText(text);
    const std::u16string& entries = whole.ResultReport();
    for (size_t at = 0; at < entries.size() && expected.size() < kReportLimit;) {
        const size_t next = std::min(entries.find(u'<', at + 1), entries.size());
        expected.append(entries, at, next - at);
        at = next;
    }
    bool same = loaded == (read && whole.IsWellFormed()) && streamed.Text() == text &&
                streamed.ResultReport() == expected &&
                streamed.NextFreeIndex() == whole.NextFreeIndex();
    for (ElementIndex index = 0; same && index < whole.NextFreeIndex(); ++index)
        same = streamed.Table()[index] == whole.Table()[index];
    if (!same)
        std::abort();
}

// The input with filler in its middle, so that the first 64 KB piece of the file ends inside
// the input's second half, at a place the input chooses.
std::string AcrossPieces(const uint8_t* data, size_t size) {
    constexpr size_t kPiece = 64 * 1024;
    const size_t half = size / 2 & ~size_t{1};
    const size_t into = size > half ? (data[size - 1] % (size - half)) & ~size_t{1} : 0;
    std::string bytes(reinterpret_cast<const char*>(data), half);
    if (half + into < kPiece)
        bytes.append(kPiece - half - into, ' ');
    bytes.append(reinterpret_cast<const char*>(data) + half, size - half);
    return bytes;
}

bool WriteFile(const char* path, const std::string& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

void FuzzXmlDocument(const uint8_t* data, size_t size) {
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i + 1 < size; i += 2)
        units[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    XmlDoc doc;
    doc.SetText(units);
    Exercise(doc);
    SniffDeclaredEncoding(units);

    char path[] = "/tmp/velmora-xml-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (written) {
        XmlDoc fromFile;
        fromFile.LoadFile(path);
        Exercise(fromFile);
        CheckStreamedParse(path);
        // One input in eight is also read across a piece boundary (it costs a 64 KB file).
        if (size > 0 && data[0] % 8 == 0 && WriteFile(path, AcrossPieces(data, size)))
            CheckStreamedParse(path);
    }
    unlink(path);
}

} // namespace xml
