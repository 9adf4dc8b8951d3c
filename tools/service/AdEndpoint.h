#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace service {

// One advertisement the service attaches to a gallery. Texts are UTF-8.
struct AdRecord {
    std::string gallery{}; // the gallery's name: the item's text
    std::string name{};    // the label under the picture
    std::string ver{};     // the picture's version
    std::string target{};  // the link; empty: the service's own page for the gallery
    std::string picture{}; // file name of the picture below "/adpic/"; empty: "<gallery>.png"
    std::string on = "1";  // the item's "on" attribute as sent
};

// The advertisement table behind "/gallery/gad": a few galleries of the sample library at first;
// tests replace it. Safe to use from the server's threads while a test changes it.
class AdTable {
public:
    AdTable();

    // The records the service starts with: three galleries of the sample library, version 1.
    static std::vector<AdRecord> SampleRecords();

    void Set(std::vector<AdRecord> records);
    std::vector<AdRecord> Records() const;

    // The reply: "root", then one line «<item on name url target ver>gallery</item>» per record,
    // url = baseUrl + "/adpic/" + the picture file (percent-encoded); lines end with CR LF.
    std::string ReplyXml(const std::string& baseUrl) const;
    // The PNG served for a picture file name (decoded): a picture drawn from the record's gallery
    // and version, so a new version is a new picture. Nothing when no record has that file.
    std::optional<std::string> Picture(std::string_view file) const;
    // The page a record's default target shows; nothing when no record has that gallery.
    std::optional<std::string> Page(std::string_view gallery) const;

private:
    mutable std::mutex m_mutex;
    std::vector<AdRecord> m_records;
};

// The file name a record's picture is served under.
std::string AdPictureFile(const AdRecord& record);

// Installs "/gallery/gad" (GET and POST, any query), the pictures at "/adpic/<file>" and the
// default targets at "/adpage/<gallery>". baseUrl gives the address the service answers on.
void InstallAdRoutes(httplib::Server& server, AdTable& table, std::function<std::string()> baseUrl);

} // namespace service
