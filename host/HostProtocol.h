#pragma once

#include <cstdint>

// Message numbers and codes that the system and the host exchange.
namespace host {

// System → host: wparam = the system's main window, lparam = one of HostCode.
inline constexpr std::uint32_t kHostNotifyMessage = 1128;
// Host → system: wparam selects the request (HostCommand), lparam carries its value.
inline constexpr std::uint32_t kHostCommandMessage = 3044;
// Host → system text request; the data word is one of CopyDataWord.
inline constexpr std::uint32_t kCopyDataMessage = 74;

enum HostCode : std::uint32_t {
    kCodeInsert = 9,
    kCodeInsertYL = 10,
    kCodeSignIn = 12,
    kCodeFeedback = 13,
    kCodeReminder = 14,
    kCodeStatistics = 16,
    kCodeInsertPMMC = 17,
};

enum HostCommand : std::uint32_t {
    kCommandSelectFavorites = 0,
    kCommandShow = 1,
    kCommandQuit = 2,
    kCommandHide = 3,
    kCommandClearInsertMode = 4,
    kCommandSignedIn = 5,
    kCommandSignedOut = 6,
};

enum CopyDataWord : std::uint32_t {
    kCopyOpenFavorites = 411,
    kCopyOpenGallery = 412,
    kCopyInsertMode = 413,
    kCopySearch = 414,
    kCopyToken = 415,
    kCopyUser = 416,
};

// Separator between the user number and the token in request 416.
inline constexpr char16_t kUserSeparator[] = u"&^&";

// The host's requests that change what the main window shows or who is signed in. While the
// window waits for the service they are held and handled once the wait is over, so the result of
// the call in flight is never applied to a view or user that changed under it.
constexpr bool HeldDuringServiceWait(std::uint32_t msg, std::uint32_t wparam) {
    return msg == kHostCommandMessage &&
           (wparam == kCommandSelectFavorites || wparam == kCommandSignedOut);
}
constexpr bool CopyHeldDuringServiceWait(std::uint32_t dataWord) {
    return dataWord == kCopyOpenFavorites || dataWord == kCopyOpenGallery;
}

} // namespace host
