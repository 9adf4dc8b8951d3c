#pragma once

#include "tools/service/AdEndpoint.h"
#include "tools/service/FaultRule.h"
#include "tools/service/FavoritesStore.h"
#include "tools/service/RecordedRequest.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace service {

class ServiceState;

// The web service Velmora talks to, on 127.0.0.1: the catalogue, gallery packages, uploads, the
// favorites of each user and extra content for tests. Every request is recorded exactly as sent,
// and faults can be injected per path, verb or agent so that one transport can be made to fail.
class ReferenceService {
public:
    // Generates the sample library into dataFolder (a fresh temporary folder when empty, removed
    // again by the destructor), or serves libraryFolder when it is given. The library and its
    // packages are made on first need: the first catalogue or package request, or LibraryFolder().
    explicit ReferenceService(std::filesystem::path dataFolder = {},
                              std::filesystem::path libraryFolder = {});
    ~ReferenceService(); // stops
    ReferenceService(const ReferenceService&) = delete;
    ReferenceService& operator=(const ReferenceService&) = delete;

    // Listens on 127.0.0.1 (port 0 picks a free one); returns the port, or -1 on failure (also
    // when already running). Returns only when requests are answered.
    int Start(int port = 0);
    // Stops listening, ends stalled and delayed replies and waits for every connection to close.
    // Safe to call when not running.
    void Stop();
    std::string BaseUrl() const; // "http://127.0.0.1:<port>"; port 0 before Start

    std::vector<RecordedRequest> Requests() const; // thread-safe copy of the log, arrival order
    void ClearRequests();

    // Rules are tried in the order added; the first matching rule with hits left applies.
    void AddFault(FaultRule rule);
    void ClearFaults();

    // Extra content for tests: serve these bytes (or this file) at a path, for GET and POST, in
    // place of any endpoint there (a test can replace the catalogue with a broken one). The path
    // is compared after percent-decoding; a later call for the same path replaces it.
    void ServeBytes(std::string urlPath, std::string bytes,
                    std::string contentType = "application/octet-stream");
    void ServeFile(std::string urlPath, std::filesystem::path file);
    // Answer 302 Found with this Location (a path or a full address) at a path; a path that
    // redirects to itself is a redirect loop.
    void ServeRedirect(std::string urlPath, std::string location);

    // The advertisement table of "/gallery/gad" (AdTable::SampleRecords at first); a test sets
    // its galleries, versions, picture files and targets.
    void SetAds(std::vector<AdRecord> records);
    std::vector<AdRecord> Ads() const;

    // The favorites behind "/gallery/get_u_f" and the other favorites calls: tests register users
    // (no user is known at first), fill their folders and set how an old collection is taken in.
    FavoritesStore& Favorites();

    std::filesystem::path UploadFolder() const;  // where upload endpoints store what they receive
    std::filesystem::path LibraryFolder() const; // the galleries served; made ready first

private:
    std::unique_ptr<ServiceState> m_state;
};

} // namespace service
