#pragma once

#include "base/Settings.h"
#include "net/ProgressSink.h"
#include "net/TransferOptions.h"
#include "net/Transport.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace net {

// The three interchangeable HTTP implementations, in the order of the setting "FNetUseInet".
enum class NetStack : int { WinInet = 0, WinHttp = 1, Curl = 2 };

// For DownloadFile and UploadFile: start with the stack stored in "FNetUseInet".
inline constexpr int kStoredStack = -1;

// The only way the system talks to the web service. Every operation blocks, tries the three
// stacks in turn starting with the remembered (or given) one, and remembers the one that worked
// in "FNetUseInet". Safe to use from several worker threads at once.
class WebClient {
public:
    using Transports = std::array<std::unique_ptr<Transport>, 3>;

    explicit WebClient(base::Settings& settings, TransferOptions options = {});
    // With transports of the caller's own (tests), indexed by NetStack.
    WebClient(base::Settings& settings, Transports transports);

    // Posts body (usually empty) to url. True when a stack got status 200; reply then holds the
    // decoded response body. A failed attempt may still have overwritten reply.
    bool Post(std::u16string_view url, std::u16string_view body, std::u16string& reply);

    // Fetches url with GET into target. True when a stack got status 200 and the file is in
    // place; on failure target is left as it was. firstStack is 0, 1, 2 or kStoredStack. status
    // (may be null) receives the status code as text from stack 0. Progress: ProgressMessage to
    // window (may be null) with wParam = itemId << 16 and lParam = bytes so far.
    bool DownloadFile(std::u16string_view url, const std::filesystem::path& target,
                      std::u16string* status, int firstStack, uint16_t itemId,
                      ProgressSink* window);

    // Sends file as the form field "file" with the field "parent_dir" = parentDir. True per the
    // stack's success rule (stacks 0 and 1: every byte sent, whatever the status; stack 2:
    // status 200); reply then holds the decoded response body. Progress: wParam 2, a percentage.
    bool UploadFile(std::u16string_view url, std::u16string_view parentDir,
                    const std::filesystem::path& file, int firstStack, ProgressSink* window,
                    std::u16string& reply);

private:
    bool Rotate(int firstStack, const std::function<bool(Transport&)>& attempt);

    base::Settings& m_settings;
    Transports m_transports;
};

} // namespace net
