#include "tools/service/AdEndpoint.h"

#include "tools/service/PreviewCanvas.h"
#include "tools/service/PreviewEncoding.h"
#include "tools/service/TechnicalSketch.h"
#include "tools/service/UrlText.h"

#include <httplib.h>

namespace service {

namespace {

// The picture fills a thumbnail cell of the list at scale 1.
constexpr int kPictureWidth = 132;
constexpr int kPictureHeight = 96;
constexpr int kBandHeight = 18;

std::string Attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + EscapeXml(value) + "\"";
}

uint32_t Seed(std::string_view text) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// A light sketch under a coloured band; the band's colour and the sketch follow the gallery and
// the version, so two versions give two different pictures.
std::string DrawPicture(const AdRecord& record) {
    const uint32_t seed = Seed(record.gallery + "\n" + record.ver);
    PreviewCanvas canvas(kPictureWidth, kPictureHeight, 7);
    DrawTechnicalSketch(canvas, seed, false);
    const uint8_t band = static_cast<uint8_t>(1 + seed % 6); // red to magenta
    canvas.FillRectangle(0, kPictureHeight - kBandHeight, kPictureWidth - 1, kPictureHeight - 1,
                         band);
    return EncodePng(canvas);
}

std::string Page(const AdRecord& record) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + EscapeXml(record.name) +
           "</title></head><body><h1>" + EscapeXml(record.name) + "</h1><p>" +
           EscapeXml(record.gallery) + "</p></body></html>\n";
}

} // namespace

std::string AdPictureFile(const AdRecord& record) {
    return record.picture.empty() ? record.gallery + ".png" : record.picture;
}

AdTable::AdTable() : m_records(SampleRecords()) {}

std::vector<AdRecord> AdTable::SampleRecords() {
    return {
        {.gallery = "卫浴洁具", .name = "卫浴新品推荐", .ver = "1"},
        {.gallery = "园林植物", .name = "园林植物专题", .ver = "1"},
        {.gallery = "建筑门窗", .name = "门窗设计精选", .ver = "1"},
    };
}

void AdTable::Set(std::vector<AdRecord> records) {
    std::lock_guard lock(m_mutex);
    m_records = std::move(records);
}

std::vector<AdRecord> AdTable::Records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

std::string AdTable::ReplyXml(const std::string& baseUrl) const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n";
    for (const AdRecord& record : Records()) {
        const std::string target = record.target.empty()
                                       ? baseUrl + "/adpage/" + PercentEncode(record.gallery)
                                       : record.target;
        xml += "<item" + Attribute("on", record.on) + Attribute("name", record.name) +
               Attribute("url", baseUrl + "/adpic/" + PercentEncode(AdPictureFile(record))) +
               Attribute("target", target) + Attribute("ver", record.ver) + ">" +
               EscapeXml(record.gallery) + "</item>\r\n";
    }
    return xml + "</root>\r\n";
}

std::optional<std::string> AdTable::Picture(std::string_view file) const {
    for (const AdRecord& record : Records())
        if (AdPictureFile(record) == file)
            return DrawPicture(record);
    return std::nullopt;
}

std::optional<std::string> AdTable::Page(std::string_view gallery) const {
    for (const AdRecord& record : Records())
        if (record.gallery == gallery)
            return service::Page(record);
    return std::nullopt;
}

void InstallAdRoutes(httplib::Server& server, AdTable& table,
                     std::function<std::string()> baseUrl) {
    auto list = [&table, baseUrl](const httplib::Request&, httplib::Response& res) {
        res.set_content(table.ReplyXml(baseUrl()), "text/xml; charset=utf-8");
    };
    server.Get("/gallery/gad", list);
    server.Post("/gallery/gad", list);
    auto picture = [&table](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> png = table.Picture(WireNameToUtf8(req.matches[1].str()));
        if (!png) {
            res.status = 404;
            return;
        }
        res.set_content(*png, "image/png");
    };
    server.Get(R"(/adpic/([^/]+))", picture);
    server.Post(R"(/adpic/([^/]+))", picture);
    server.Get(R"(/adpage/([^/]+))", [&table](const httplib::Request& req, httplib::Response& res) {
        std::optional<std::string> page = table.Page(WireNameToUtf8(req.matches[1].str()));
        if (!page) {
            res.status = 404;
            return;
        }
        res.set_content(*page, "text/html; charset=utf-8");
    });
}

} // namespace service
