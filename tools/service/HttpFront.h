#pragma once

#include "tools/service/FaultTable.h"
#include "tools/service/RequestLog.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace service {

// The public face of the service: accepts connections on 127.0.0.1, reads each request exactly as
// sent (any verb spelling, headers in order), records it, applies a fault when one matches, and
// forwards a normalised form of it to the content server, relaying the reply. One request per
// connection: every reply closes its connection.
class HttpFront {
public:
    HttpFront(RequestLog& log, FaultTable& faults);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens on 127.0.0.1:port (0 picks one) and forwards to the content server on backendPort.
    // Returns the port, or -1 when it cannot listen or already runs.
    int Start(int port, int backendPort);
    // Ends waiting faults, closes every connection and waits for their threads.
    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    void Answer(int fd, const RecordedRequest& request, const std::optional<FaultRule>& fault);
    void Relay(int fd, const RecordedRequest& request);
    void SendFaulty(int fd, const std::string& response, const FaultRule& fault);
    // Waits ms milliseconds; false when Stop cut the wait short.
    bool Wait(int ms);

    RequestLog& m_log;
    FaultTable& m_faults;
    int m_backendPort = 0;
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    int m_active = 0;
    std::set<int> m_connections;
};

} // namespace service
