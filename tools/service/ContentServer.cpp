#include "tools/service/ContentServer.h"

#include "tools/service/UploadEndpoint.h"
#include "tools/service/UrlText.h"

#include <httplib.h>

#include <atomic>
#include <fstream>

namespace service {

namespace {

std::string ContentTypeFor(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".zip")
        return "application/zip";
    if (ext == ".png")
        return "image/png";
    if (ext == ".xml")
        return "text/xml; charset=utf-8";
    return "application/octet-stream";
}

} // namespace

// Streams a file in pieces, so a large file never sits in memory whole.
void ReplyWithFile(const std::filesystem::path& file, const std::string& contentType,
                   httplib::Response& res) {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (error || !*stream) {
        res.status = 404;
        return;
    }
    res.set_content_provider(
        static_cast<size_t>(size), contentType,
        [stream](size_t offset, size_t length, httplib::DataSink& sink) {
            std::string piece(std::min<size_t>(length, 64 * 1024), '\0');
            stream->seekg(static_cast<std::streamoff>(offset));
            stream->read(piece.data(), static_cast<std::streamsize>(piece.size()));
            if (stream->gcount() <= 0)
                return false;
            return sink.write(piece.data(), static_cast<size_t>(stream->gcount()));
        });
}

ContentServer::ContentServer(std::filesystem::path uploadFolder)
    : m_uploadFolder(std::move(uploadFolder)) {}

ContentServer::~ContentServer() {
    Stop();
}

void ContentServer::AddRoutes(RouteInstaller installer) {
    m_installers.push_back(std::move(installer));
}

int ContentServer::Start() {
    if (m_server)
        return -1;
    m_server = std::make_unique<httplib::Server>();
    for (const RouteInstaller& install : m_installers)
        install(*m_server);
    InstallBuiltins(*m_server);
    int port = m_server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        m_server.reset();
        return -1;
    }
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([server = m_server.get(), ended] {
        server->listen_after_bind();
        *ended = true;
    });
    // The library has no readiness call; wait until it runs, or give up when listening ended.
    while (!m_server->is_running()) {
        if (*ended) {
            Stop();
            return -1;
        }
        std::this_thread::yield();
    }
    return port;
}

void ContentServer::Stop() {
    if (!m_server)
        return;
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

void ContentServer::ServeBytes(const std::string& urlPath, std::string bytes,
                               std::string contentType) {
    auto extra = std::make_shared<Extra>(Extra{std::move(bytes), {}, std::move(contentType), {}});
    std::lock_guard lock(m_mutex);
    m_extras[PercentDecode(urlPath)] = std::move(extra);
}

void ContentServer::ServeFile(const std::string& urlPath, std::filesystem::path file) {
    std::string type = ContentTypeFor(file);
    auto extra = std::make_shared<Extra>(Extra{{}, std::move(file), std::move(type), {}});
    std::lock_guard lock(m_mutex);
    m_extras[PercentDecode(urlPath)] = std::move(extra);
}

void ContentServer::ServeRedirect(const std::string& urlPath, std::string location) {
    auto extra = std::make_shared<Extra>(Extra{{}, {}, {}, std::move(location)});
    std::lock_guard lock(m_mutex);
    m_extras[PercentDecode(urlPath)] = std::move(extra);
}

void ContentServer::InstallBuiltins(httplib::Server& server) {
    server.Post("/upload",
                [folder = m_uploadFolder](const httplib::Request& req, httplib::Response& res) {
                    res.set_content(StoreUploadedFiles(req, folder), "text/xml; charset=utf-8");
                });
    // Extra content goes before every endpoint, so a test can put a broken reply in place of a
    // real one. Paths without extra content and without an endpoint get the library's 404.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "GET" && req.method != "POST") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        std::shared_ptr<const Extra> extra;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_extras.find(req.path);
            if (found == m_extras.end()) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            extra = found->second;
        }
        if (!extra->location.empty()) {
            res.set_redirect(extra->location);
        } else if (!extra->file.empty()) {
            ReplyWithFile(extra->file, extra->contentType, res);
        } else {
            res.set_content(extra->bytes, extra->contentType);
        }
        return httplib::Server::HandlerResponse::Handled;
    });
}

} // namespace service
