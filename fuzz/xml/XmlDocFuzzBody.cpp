#include "fuzz/xml/XmlDocFuzzBody.h"

#include "xml/EncodingSniffer.h"
#include "xml/TextFile.h"
#include "xml/XmlDoc.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace xml {
namespace {

// Visits every element depth-first through the public cursor, reading as callers do.
void Walk(XmlDoc& doc, int depth) {
    while (doc.FindElement()) {
        for (const char16_t* name : {u"id", u"name", u"a", u"encoding", u"x[1]"}) {
            doc.GetAttribute(name);
        }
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
    }
    unlink(path);
}

} // namespace xml
