#include "tools/service/ReferenceService.h"

#include "tools/service/AdEndpoint.h"
#include "tools/service/ContentServer.h"
#include "tools/service/FaultTable.h"
#include "tools/service/FavoritesEndpoints.h"
#include "tools/service/GalleryStore.h"
#include "tools/service/HttpFront.h"
#include "tools/service/RequestLog.h"
#include "tools/service/SampleLibrary.h"
#include "tools/service/SearchEndpoint.h"
#include "tools/service/UrlText.h"

#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace service {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-service-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

} // namespace

// Everything the service holds; kept out of the public header so users need no HTTP library.
class ServiceState {
public:
    ServiceState(std::filesystem::path dataFolder, std::filesystem::path libraryFolder)
        : m_ownsData(dataFolder.empty()),
          m_dataFolder(m_ownsData ? MakeTemporaryFolder() : std::move(dataFolder)),
          m_generated(libraryFolder.empty()),
          m_libraryFolder(libraryFolder.empty() ? m_dataFolder / "library"
                                                : std::move(libraryFolder)),
          m_favorites(m_dataFolder / "favorites"), m_content(m_dataFolder / "uploads"),
          m_front(m_log, m_faults) {
        std::error_code error;
        std::filesystem::create_directories(m_dataFolder / "uploads", error);
        std::filesystem::create_directories(m_dataFolder / "intake", error);
        m_content.AddRoutes([this](httplib::Server& server) {
            InstallGalleryRoutes(server);
            InstallFavoritesRoutes(server, m_favorites, m_dataFolder / "intake",
                                   [this] { return BaseUrl(); });
        });
    }
    ~ServiceState() {
        Stop();
        if (m_ownsData && !m_dataFolder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(m_dataFolder, error);
        }
    }

    int Start(int port) {
        std::lock_guard lock(m_runMutex);
        if (m_port != 0)
            return -1;
        int backend = m_content.Start();
        int front = backend < 0 ? -1 : m_front.Start(port, backend);
        if (front < 0) {
            m_content.Stop();
            return -1;
        }
        m_port = front;
        return front;
    }

    void Stop() {
        std::lock_guard lock(m_runMutex);
        m_front.Stop();
        m_content.Stop();
        m_port = 0;
    }

    // Generates the sample library (when no folder was given) and builds the packages, once. Done
    // on first need, so a service used only for extra content and faults starts at once.
    const GalleryStore& Galleries() {
        std::call_once(m_galleriesReady, [this] {
            std::error_code error;
            if (m_generated) {
                std::filesystem::remove_all(m_libraryFolder, error);
                std::filesystem::create_directories(m_libraryFolder, error);
                GenerateSampleLibrary(m_libraryFolder);
            }
            m_galleries.Load(m_libraryFolder, m_dataFolder / "packages");
        });
        return m_galleries;
    }

    std::string BaseUrl() {
        // No lock: the catalogue handler asks for it while Stop may be waiting for that handler.
        return "http://127.0.0.1:" + std::to_string(m_port.load());
    }

    // The catalogue, for any verb and query, the packages at the urls it gives, the block search
    // and the single drawings at the urls the search gives.
    void InstallGalleryRoutes(httplib::Server& server) {
        auto catalogue = [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(Galleries().CatalogueXml(BaseUrl()), "text/xml; charset=utf-8");
        };
        server.Get("/oss/selpageinfo", catalogue);
        server.Post("/oss/selpageinfo", catalogue);
        auto package = [this](const httplib::Request& req, httplib::Response& res) {
            const GalleryEntry* gallery = Galleries().Find(WireNameToUtf8(req.matches[1].str()),
                                                           WireNameToUtf8(req.matches[2].str()));
            if (!gallery) {
                res.status = 404;
                return;
            }
            ReplyWithFile(gallery->package, "application/zip", res);
        };
        server.Get(R"(/package/([^/]+)/([^/]+)\.zip)", package);
        server.Post(R"(/package/([^/]+)/([^/]+)\.zip)", package);
        auto search = [this](const httplib::Request& req, httplib::Response& res) {
            std::string text = WireNameToUtf8(req.get_param_value("search_content"));
            res.set_content(SearchReplyXml(Galleries(), text, BaseUrl()),
                            "text/xml; charset=utf-8");
        };
        server.Get("/gallery/search_gallery2", search);
        server.Post("/gallery/search_gallery2", search);
        auto block = [this](const httplib::Request& req, httplib::Response& res) {
            std::filesystem::path file = FindBlock(
                Galleries(), WireNameToUtf8(req.matches[1].str()),
                WireNameToUtf8(req.matches[2].str()), WireNameToUtf8(req.matches[3].str()),
                WireNameToUtf8(req.matches[4].str()));
            if (file.empty()) {
                res.status = 404;
                return;
            }
            ReplyWithFile(file, "application/octet-stream", res);
        };
        server.Get(R"(/block/([^/]+)/([^/]+)/([^/]+)/([^/]+))", block);
        server.Post(R"(/block/([^/]+)/([^/]+)/([^/]+)/([^/]+))", block);
        InstallAdRoutes(server, m_ads, [this] { return BaseUrl(); });
    }

    const bool m_ownsData;
    const std::filesystem::path m_dataFolder;
    const bool m_generated;
    const std::filesystem::path m_libraryFolder;
    std::once_flag m_galleriesReady;
    GalleryStore m_galleries;
    AdTable m_ads;
    FavoritesStore m_favorites;
    RequestLog m_log;
    FaultTable m_faults;
    ContentServer m_content;
    HttpFront m_front;
    std::mutex m_runMutex; // serialises Start and Stop
    std::atomic<int> m_port = 0;
};

ReferenceService::ReferenceService(std::filesystem::path dataFolder,
                                   std::filesystem::path libraryFolder)
    : m_state(std::make_unique<ServiceState>(std::move(dataFolder), std::move(libraryFolder))) {}

ReferenceService::~ReferenceService() = default;

int ReferenceService::Start(int port) {
    return m_state->Start(port);
}

void ReferenceService::Stop() {
    m_state->Stop();
}

std::string ReferenceService::BaseUrl() const {
    return m_state->BaseUrl();
}

std::vector<RecordedRequest> ReferenceService::Requests() const {
    return m_state->m_log.Copy();
}

void ReferenceService::ClearRequests() {
    m_state->m_log.Clear();
}

void ReferenceService::AddFault(FaultRule rule) {
    m_state->m_faults.Add(std::move(rule));
}

void ReferenceService::ClearFaults() {
    m_state->m_faults.Clear();
}

void ReferenceService::ServeBytes(std::string urlPath, std::string bytes, std::string contentType) {
    m_state->m_content.ServeBytes(urlPath, std::move(bytes), std::move(contentType));
}

void ReferenceService::ServeFile(std::string urlPath, std::filesystem::path file) {
    m_state->m_content.ServeFile(urlPath, std::move(file));
}

void ReferenceService::ServeRedirect(std::string urlPath, std::string location) {
    m_state->m_content.ServeRedirect(urlPath, std::move(location));
}

void ReferenceService::SetAds(std::vector<AdRecord> records) {
    m_state->m_ads.Set(std::move(records));
}

std::vector<AdRecord> ReferenceService::Ads() const {
    return m_state->m_ads.Records();
}

FavoritesStore& ReferenceService::Favorites() {
    return m_state->m_favorites;
}

std::filesystem::path ReferenceService::UploadFolder() const {
    return m_state->m_dataFolder / "uploads";
}

std::filesystem::path ReferenceService::LibraryFolder() const {
    return m_state->m_libraryFolder;
}

} // namespace service
