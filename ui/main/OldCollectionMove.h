#pragma once

#include <functional>

#include "favorites/Migration.h"
#include "ui/favorites/FavoritesAccess.h"
#include "ui/main/PaneContext.h"

namespace host {
class HostSession;
}

// Moving an old collection kept only on disk ("我的收藏" in the data folder) to the service: the
// check before each load of the favorites, the question "替换" / "不替换", the worker that moves
// it, the polling of an intake still under way (timer 1010) and the outcome: settled in
// "NewInfo.ini" and the favorites shown again, or status 4 with "重试". One move at a time.
class OldCollectionMove {
public:
    struct Hooks {
        std::function<host::HostSession*()> session;
        std::function<void(int status)> status; // 2525 wparam 5, at once
        std::function<void()> showFavorites;    // switch to the favorites row, which loads
    };

    OldCollectionMove() = default;
    ~OldCollectionMove();
    OldCollectionMove(const OldCollectionMove&) = delete;
    OldCollectionMove& operator=(const OldCollectionMove&) = delete;

    // context must outlive this.
    void Attach(const ui::PaneContext& context, Hooks hooks);

    // Before a load: 1 load, 2 a move is pending, running or waiting for the user (the status is
    // set), 0 stop (the service could not be asked).
    int Check();
    // "替换" (2155): the move starts (ignored while one runs) and the status is 2.
    void Replace();
    // "不替换" (2156): the question is settled and the favorites are shown.
    void Keep();
    bool Running() const { return m_running; }

private:
    FavoritesAccess Access(const host::HostSession& session) const;
    void Start();
    void Poll();
    void OnOutcome(favorites::MigrationOutcome outcome);

    const ui::PaneContext* m_context = nullptr;
    Hooks m_hooks;
    bool m_running = false;
    int m_polls = 0;
};
