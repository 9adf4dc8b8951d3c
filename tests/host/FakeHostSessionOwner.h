#pragma once

#include "base/FakeTimerService.h"
#include "base/TextConvert.h"
#include "host/HostConcerns.h"

#include <string>
#include <vector>

namespace host::testing {

// Stands for every object the session works with, and records what the session asks of them in
// one list, one readable entry per call. Its host wait advances a fake timer service in small
// steps until the session ends the wait.
class FakeHostSessionOwner : public WindowVisibility,
                             public HostNavigation,
                             public SessionPersistence,
                             public HostWaits {
public:
    explicit FakeHostSessionOwner(base::FakeTimerService* timers = nullptr) : m_timers(timers) {}

    // This fake in each of the session's roles.
    HostSessionOwners Owners() { return {*this, *this, *this, *this}; }

    std::vector<std::string> calls;
    bool favoritesShown = false;
    // How long the wait ran, in fake milliseconds; the wait gives up after maxWaitMs.
    std::uint64_t waitEndedAtMs = 0;
    std::uint64_t maxWaitMs = 60000;

    void ShowAndRaise(Topmost topmost) override {
        calls.push_back(topmost == Topmost::Yes ? "ShowAndRaise(topmost)" : "ShowAndRaise");
    }
    void HideWindow() override { calls.push_back("Hide"); }
    void RedrawEdgeLater() override { calls.push_back("RedrawEdgeLater"); }
    void SaveRecentlyUsed() override { calls.push_back("SaveRecentlyUsed"); }
    void SaveAdvertisementState() override { calls.push_back("SaveAdvertisementState"); }
    void DeleteSearchCache() override { calls.push_back("DeleteSearchCache"); }
    void Quit() override { calls.push_back("Quit"); }
    void LeaveSearchTab(SearchLeave how) override {
        const char* names[] = {"Debounced", "ClearReopenPathSettle", "ClearReopenPath"};
        calls.push_back(std::string("LeaveSearchTab(") + names[static_cast<int>(how)] + ")");
    }
    void SelectFavoritesRow() override { calls.push_back("SelectFavoritesRow"); }
    void SelectRecentlyUsedRow() override { calls.push_back("SelectRecentlyUsedRow"); }
    bool IsFavoritesRowShown() const override { return favoritesShown; }
    void OpenFavoritesFromHost(const std::u16string& text) override {
        calls.push_back("OpenFavoritesFromHost(" + base::Utf16ToUtf8(text) + ")");
    }
    void OpenFavoritesPathFromHost(const std::u16string& path) override {
        calls.push_back("OpenFavoritesPathFromHost(" + base::Utf16ToUtf8(path) + ")");
    }
    void OpenGalleryFromHost(const std::u16string& name) override {
        calls.push_back("OpenGalleryFromHost(" + base::Utf16ToUtf8(name) + ")");
    }
    void SearchFromHost(const std::u16string& text) override {
        calls.push_back("SearchFromHost(" + base::Utf16ToUtf8(text) + ")");
    }
    void ForgetFavorites() override { calls.push_back("ForgetFavorites"); }
    void HideForHostWait() override { calls.push_back("HideForHostWait"); }
    void RunHostWait() override {
        calls.push_back("RunHostWait");
        m_waiting = true;
        const std::uint64_t start = m_timers ? m_timers->NowMs() : 0;
        while (m_waiting && m_timers && m_timers->NowMs() - start < maxWaitMs)
            m_timers->Advance(100);
        waitEndedAtMs = m_timers ? m_timers->NowMs() - start : 0;
    }
    void EndHostWait() override {
        calls.push_back("EndHostWait");
        m_waiting = false;
    }
    void ShowAfterHostWait() override { calls.push_back("ShowAfterHostWait"); }

private:
    base::FakeTimerService* m_timers;
    bool m_waiting = false;
};

} // namespace host::testing
