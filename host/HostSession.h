#pragma once

#include "base/TimerService.h"
#include "base/WindowHandle.h"
#include "host/HostConcerns.h"
#include "host/HostLink.h"
#include "host/HostLinkListener.h"

#include <cstdint>
#include <string>

namespace host {

// The system's side of the host protocol: the host window, the insert mode, the user id and the
// user token, what the host's messages do to them and to the main window, and the requests the
// system sends to the host. Never writes the token anywhere but to its own member.
class HostSession : public HostLinkListener {
public:
    static constexpr std::int32_t kUserSignedOut = -1;
    static constexpr std::int32_t kUserWaiting = -2;

    // own is the main window's handle, sent as wparam of every 1128.
    HostSession(HostLink& link, HostSessionOwners owners, base::WindowHandle own,
                base::TimerService& timers);

    void SetHostWindow(base::WindowHandle window) { m_hostWindow = window; }
    base::WindowHandle HostWindow() const { return m_hostWindow; }
    void SetInsertMode(std::u16string mode) { m_insertMode = std::move(mode); }
    const std::u16string& InsertMode() const { return m_insertMode; }
    std::int32_t UserId() const { return m_userId; }
    const std::u16string& UserToken() const { return m_userToken; }

    // True when a host window is set and still exists.
    bool IsHostWindowLive();
    // The insert code of the insert mode: 10 for "YL", 17 for "PMMC", else 9.
    std::uint32_t InsertCode() const;

    // Writes path as the host window's text, then posts 1128 with the insert code. Does nothing
    // and returns false when the host window is not live.
    bool InsertIntoHost(const std::u16string& path);
    // Posts 1128 with code to the host window; false when it cannot be delivered.
    bool PostToHost(std::uint32_t code);
    // Asks the host to sign the user in (code 12) and waits for the answer; returns the user id
    // then (-2 when the host window vanished before answering).
    std::int32_t RequestSignIn();
    // The feedback request (code 13) with the same wait.
    std::int32_t RequestFeedback();

    void OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) override;
    std::uint32_t OnCopyData(std::uint32_t dataWord, std::u16string text,
                             base::WindowHandle sender) override;

private:
    std::int32_t AwaitHost(std::uint32_t code);
    void HandleCommand(std::uint32_t wparam, std::uint32_t lparam);
    void QuitForHost();
    void SignOut();
    void OpenFromHost(const std::u16string& text);
    void SetUserFromHost(const std::u16string& text);

    HostLink& m_link;
    HostSessionOwners m_owners;
    base::TimerService& m_timers;
    base::WindowHandle m_own;
    base::WindowHandle m_hostWindow = 0;
    std::u16string m_insertMode;
    std::int32_t m_userId = kUserSignedOut;
    std::u16string m_userToken;
};

} // namespace host
