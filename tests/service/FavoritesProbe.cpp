#include "FavoritesProbe.h"

#include "base/TextConvert.h"
#include "xml/XmlDoc.h"

namespace service::testing {

std::string Compact(const std::string& body) {
    xml::XmlDoc doc;
    if (!body.starts_with("<") || !doc.SetText(base::Utf8ToUtf16(body)) ||
        !doc.FindElement(u"root"))
        return body;
    doc.EnterElement();
    std::string line = "xml:";
    while (doc.FindElement()) {
        const bool folder = doc.ElementName(doc.CurrentPosition()) == u"favorites";
        line += (line.size() > 4 ? " " : "") + std::string(folder ? "F" : "D") +
                base::Utf16ToUtf8(doc.GetAttribute(folder ? u"favorites_id" : u"dwg_id")) + "=" +
                base::Utf16ToUtf8(doc.GetAttribute(folder ? u"favorites_name" : u"filename"));
    }
    return line;
}

void FavoritesFixture::SetUp() {
    ASSERT_GT(m_service.Start(0), 0);
    Store().AddUser("1024", "tok");
    Store().AddUser("2048", "t2");
    std::string doors, furniture, block;
    ASSERT_EQ(Store().AddFolder("tok", "门窗", &doors), FolderChange::Done);
    ASSERT_EQ(Store().Collect("tok", doors, {"a.dwg", "AC1015 door"}, ReplaceBlock::No, &block),
              CollectResult::Collected);
    ASSERT_EQ(Store().AddFolder("tok", "家具", &furniture), FolderChange::Done);
    ASSERT_EQ(doors + " " + block + " " + furniture, "101 102 103");
}

std::string FavoritesFixture::Url(const std::string& pathAndQuery) const {
    return m_service.BaseUrl() + pathAndQuery;
}

std::string FavoritesFixture::Call(const std::string& pathAndQuery) {
    const Reply reply = Fetch(Url(pathAndQuery), "Post");
    EXPECT_EQ(reply.status, 200) << pathAndQuery;
    return Compact(reply.body);
}

} // namespace service::testing
