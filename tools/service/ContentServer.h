#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Response;
} // namespace httplib

namespace service {

// Answers with the file's bytes, streamed in pieces; 404 when it cannot be read.
void ReplyWithFile(const std::filesystem::path& file, const std::string& contentType,
                   httplib::Response& res);

// The internal HTTP server behind the request front, on a loopback port of its own: the
// endpoints, the extra content for tests, and 404 for everything else.
class ContentServer {
public:
    using RouteInstaller = std::function<void(httplib::Server&)>;

    explicit ContentServer(std::filesystem::path uploadFolder);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Endpoints installed on every start, before the extra content and the generic upload.
    void AddRoutes(RouteInstaller installer);
    // Listens on a free loopback port; returns it, or -1 on failure. Returns once it answers.
    int Start();
    void Stop();

    // Serve bytes or a file at a (percent-decoded) path for GET and POST, in place of any endpoint
    // there; replaces an earlier one.
    void ServeBytes(const std::string& urlPath, std::string bytes, std::string contentType);
    void ServeFile(const std::string& urlPath, std::filesystem::path file);
    // Answer 302 with this Location at a path instead.
    void ServeRedirect(const std::string& urlPath, std::string location);

private:
    struct Extra {
        std::string bytes;
        std::filesystem::path file; // used when not empty
        std::string contentType;
        std::string location; // when not empty: a redirect there
    };
    void InstallBuiltins(httplib::Server& server);

    std::filesystem::path m_uploadFolder;
    std::vector<RouteInstaller> m_installers;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const Extra>> m_extras;
};

} // namespace service
