#pragma once

#include "tools/service/RecordedRequest.h"

#include <mutex>
#include <vector>

namespace service {

// The requests received so far, shared by the connection threads.
class RequestLog {
public:
    void Add(RecordedRequest request);
    std::vector<RecordedRequest> Copy() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
};

} // namespace service
