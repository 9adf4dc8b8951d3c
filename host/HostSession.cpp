#include "host/HostSession.h"

#include "host/HostProtocol.h"
#include "host/SignInWait.h"

#include "base/DataFolders.h"
#include "base/SafeName.h"
#include "base/TextNumbers.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::u16string_view kFavoritesName = base::kFavoritesFolderName;

// A favorites path from the host: every part after the leading "/" must be a safe name (empty
// parts from doubled or trailing slashes are allowed).
bool IsSafeFavoritesPath(std::u16string_view path) {
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(u'/', start), path.size());
        const std::u16string_view part = path.substr(start, end - start);
        if (!part.empty() && !base::IsSafeName(part))
            return false;
        start = end + 1;
    }
    return true;
}

bool IsFavoritesPath(std::u16string_view text) {
    return text.starts_with(u'/') && text.substr(1).starts_with(kFavoritesName);
}

} // namespace

HostSession::HostSession(HostLink& link, HostSessionOwners owners, base::WindowHandle own,
                         base::TimerService& timers)
    : m_link(link), m_owners(owners), m_timers(timers), m_own(own) {}

bool HostSession::IsHostWindowLive() {
    return m_hostWindow != 0 && m_link.IsWindow(m_hostWindow);
}

std::uint32_t HostSession::InsertCode() const {
    if (m_insertMode == u"YL")
        return kCodeInsertYL;
    if (m_insertMode == u"PMMC")
        return kCodeInsertPMMC;
    return kCodeInsert;
}

bool HostSession::InsertIntoHost(const std::u16string& path) {
    if (!IsHostWindowLive())
        return false;
    // The host reads its window text when the message arrives, so the text goes first.
    return m_link.SetWindowText(m_hostWindow, path) && PostToHost(InsertCode());
}

bool HostSession::PostToHost(std::uint32_t code) {
    return m_link.Post(m_hostWindow, kHostNotifyMessage, m_own, code);
}

std::int32_t HostSession::RequestSignIn() {
    return AwaitHost(kCodeSignIn);
}

std::int32_t HostSession::RequestFeedback() {
    return AwaitHost(kCodeFeedback);
}

std::int32_t HostSession::AwaitHost(std::uint32_t code) {
    m_userId = kUserWaiting;
    m_owners.waits.HideForHostWait();
    PostToHost(code);
    SignInWait wait(*this, m_timers, [this] { m_owners.waits.EndHostWait(); });
    wait.Start();
    m_owners.waits.RunHostWait();
    m_owners.waits.ShowAfterHostWait();
    return m_userId;
}

void HostSession::OnHostMessage(std::uint32_t msg, std::uint32_t wparam, std::uint32_t lparam) {
    if (msg == kHostCommandMessage)
        HandleCommand(wparam, lparam);
}

void HostSession::HandleCommand(std::uint32_t wparam, std::uint32_t lparam) {
    // Requests that name a host window act only for the current one, so a host that was replaced
    // by a newer one cannot hide or end the system.
    const bool fromCurrentHost = lparam == m_hostWindow;
    switch (wparam) {
    case kCommandSelectFavorites:
        m_owners.navigation.LeaveSearchTab(SearchLeave::Debounced);
        m_owners.navigation.SelectFavoritesRow();
        break;
    case kCommandShow:
        m_hostWindow = lparam;
        m_owners.visibility.ShowAndRaise(Topmost::Yes);
        m_owners.visibility.RedrawEdgeLater();
        break;
    case kCommandQuit:
        if (fromCurrentHost)
            QuitForHost();
        break;
    case kCommandHide:
        if (fromCurrentHost)
            m_owners.visibility.HideWindow();
        break;
    case kCommandClearInsertMode:
        if (fromCurrentHost)
            m_insertMode.clear();
        break;
    case kCommandSignedIn:
        m_userId = static_cast<std::int32_t>(lparam);
        break;
    case kCommandSignedOut:
        SignOut();
        break;
    default:
        break;
    }
}

void HostSession::QuitForHost() {
    m_owners.visibility.HideWindow();
    m_owners.persistence.SaveRecentlyUsed();
    m_owners.persistence.SaveAdvertisementState();
    m_owners.persistence.DeleteSearchCache();
    m_owners.visibility.Quit();
}

void HostSession::SignOut() {
    m_userId = kUserSignedOut;
    m_userToken.clear();
    m_owners.navigation.ForgetFavorites();
    if (m_owners.navigation.IsFavoritesRowShown()) {
        m_owners.navigation.LeaveSearchTab(SearchLeave::ClearReopenPath);
        m_owners.navigation.SelectRecentlyUsedRow();
    }
}

std::uint32_t HostSession::OnCopyData(std::uint32_t dataWord, std::u16string text,
                                      base::WindowHandle) {
    switch (dataWord) {
    case kCopyOpenFavorites:
        if (text.find(kFavoritesName) != std::u16string::npos) {
            m_owners.navigation.LeaveSearchTab(SearchLeave::Debounced);
            m_owners.navigation.OpenFavoritesFromHost(text);
        }
        return 1;
    case kCopyOpenGallery:
        OpenFromHost(text);
        return 1;
    case kCopyInsertMode:
        m_insertMode = std::move(text);
        break;
    case kCopySearch:
        m_owners.navigation.SearchFromHost(text);
        break;
    case kCopyToken:
        m_userToken = std::move(text);
        break;
    case kCopyUser:
        SetUserFromHost(text);
        break;
    default:
        break;
    }
    return 0;
}

void HostSession::OpenFromHost(const std::u16string& text) {
    const bool favorites = IsFavoritesPath(text);
    if (favorites ? !IsSafeFavoritesPath(text) : !base::IsSafeName(text))
        return;
    m_owners.navigation.LeaveSearchTab(SearchLeave::ClearReopenPathSettle);
    if (favorites)
        m_owners.navigation.OpenFavoritesPathFromHost(text);
    else
        m_owners.navigation.OpenGalleryFromHost(text);
    m_owners.visibility.ShowAndRaise(Topmost::No);
}

void HostSession::SetUserFromHost(const std::u16string& text) {
    // Without the separator the number part is empty and the token starts at the third
    // character, as if the separator stood just before the text.
    const std::size_t separator = text.find(kUserSeparator);
    const std::u16string_view number = separator == std::u16string::npos
                                           ? std::u16string_view()
                                           : std::u16string_view(text).substr(0, separator);
    const std::size_t tokenStart = separator == std::u16string::npos ? 2 : separator + 3;
    m_userId = number.empty() ? 1 : base::LeadingInt32(number);
    m_userToken = tokenStart < text.size() ? text.substr(tokenStart) : std::u16string();
}

} // namespace host
