#pragma once

#include <cstdint>

namespace net {

// Window message 2924 (WM_USER+1900) that transfers post to report progress.
inline constexpr uint32_t ProgressMessage = 2924;

// wParam of upload progress; lParam is a percentage of the file sent.
inline constexpr uintptr_t kUploadProgress = 2;
// wParam of unpacking progress; lParam is a percentage of the entries done.
inline constexpr uintptr_t kUnzipProgress = 100;

// Where transfers post their progress. The platform layer implements it for a window; a post
// never waits for the receiver and may come from any thread.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void Post(uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
};

} // namespace net
