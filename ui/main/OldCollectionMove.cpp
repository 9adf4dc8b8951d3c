#include "ui/main/OldCollectionMove.h"

#include <chrono>
#include <thread>

#include "base/Diagnostics.h"
#include "base/TimerService.h"
#include "favorites/CollectionUpload.h"
#include "favorites/FavoritesService.h"
#include "favorites/OldCollection.h"
#include "favorites/OldCollectionCheck.h"
#include "host/HostSession.h"
#include "net/WebClient.h"
#include "platform/WorkerJobs.h"
#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/ServiceWait.h"
#include "ui/main/MainIds.h"

namespace {

using namespace favorites;

constexpr unsigned kPollMs = 5000;

SyncAnswer SyncOf(const std::optional<std::u16string>& reply) {
    if (!reply)
        return SyncAnswer::Failed;
    return *reply == u"1" ? SyncAnswer::Busy : SyncAnswer::Idle;
}

} // namespace

OldCollectionMove::~OldCollectionMove() {
    if (m_context)
        m_context->timers.StopAll(this);
}

void OldCollectionMove::Attach(const ui::PaneContext& context, Hooks hooks) {
    m_context = &context;
    m_hooks = std::move(hooks);
}

FavoritesAccess OldCollectionMove::Access(const host::HostSession& session) const {
    return {m_context->settings, m_context->serviceRoot, session.UserToken()};
}

int OldCollectionMove::Check() {
    host::HostSession* session = m_hooks.session();
    if (!session)
        return 0;
    const CheckFacts facts{m_running, IsOldCollectionSettled(m_context->dataFolder),
                           HasOldCollection(OldCollectionFolder(m_context->dataFolder))};
    const std::optional<CheckDecision> decision = CallFavorites<CheckDecision>(
        m_context->serviceWait, Access(*session), [facts](FavoritesService& service) {
            return DecideOldCollection(
                facts, [&service] { return SyncOf(service.SyncStatus()); },
                [&service] {
                    const std::optional<CollectionReply> reply = service.ListCollection();
                    return !reply         ? CollectionAnswer::Failed
                           : reply->empty ? CollectionAnswer::Empty
                                          : CollectionAnswer::Listed;
                });
        });
    if (!decision)
        return 0;
    if (decision->status)
        m_hooks.status(static_cast<int>(*decision->status));
    if (decision->action == CheckAction::StartMigration) {
        Start();
    } else if (decision->action == CheckAction::StartPollTimer) {
        m_polls = 0;
        m_context->timers.Start(this, ui::ids::kTimerFavoritesSync, kPollMs, [this] { Poll(); });
    } else if (decision->action == CheckAction::ShowOfflinePopup) {
        CPopTipDlg::Notice(&m_context->window, u"Velmora", u"收藏失败", u"请先连接网络，然后重试");
    }
    return static_cast<int>(decision->result);
}

void OldCollectionMove::Replace() {
    if (m_running)
        return;
    Start();
    m_hooks.status(static_cast<int>(CheckStatus::Running));
}

void OldCollectionMove::Keep() {
    SettleOldCollection(m_context->dataFolder);
    m_hooks.showFavorites();
}

// The worker gets copies of the user and the folders; it reports only through its completion.
void OldCollectionMove::Start() {
    host::HostSession* session = m_hooks.session();
    if (!session)
        return;
    m_running = true;
    base::Settings& settings = m_context->settings;
    const std::u16string root = m_context->serviceRoot;
    const std::u16string token = session->UserToken();
    const int user = session->UserId();
    const std::filesystem::path data = m_context->dataFolder;
    m_context->workers.Start([this, &settings, root, token, user, data] {
        net::WebClient client(settings);
        FavoritesService service(client, root, token);
        const MigrationOutcome outcome =
            MigrateOldCollection(service, data, user, [](std::chrono::milliseconds ms) {
                std::this_thread::sleep_for(ms);
            });
        return platform::WorkerJobs::Completion([this, outcome] {
            m_running = false;
            OnOutcome(outcome);
        });
    });
}

// Timer 1010: an earlier upload is still being taken in. Bounded as the worker's polling is.
void OldCollectionMove::Poll() {
    host::HostSession* session = m_hooks.session();
    if (!session || m_context->serviceWait.Waiting())
        return;
    const std::optional<SyncAnswer> answer = CallFavorites<SyncAnswer>(
        m_context->serviceWait, Access(*session),
        [](FavoritesService& service) { return SyncOf(service.SyncStatus()); });
    if (!answer || (*answer == SyncAnswer::Busy && ++m_polls < kSyncPollLimit))
        return;
    m_context->timers.Stop(this, ui::ids::kTimerFavoritesSync);
    OnOutcome(*answer == SyncAnswer::Idle ? MigrationOutcome::Succeeded : MigrationOutcome::Failed);
}

void OldCollectionMove::OnOutcome(MigrationOutcome outcome) {
    if (outcome == MigrationOutcome::Succeeded) {
        SettleOldCollection(m_context->dataFolder);
        m_hooks.showFavorites();
        return;
    }
    base::DebugOutput("old collection not moved to the service");
    m_hooks.status(static_cast<int>(CheckStatus::Failed));
    // The service is told the attempt is over; its answer is not read.
    if (host::HostSession* session = m_hooks.session()) {
        base::Settings& settings = m_context->settings;
        m_context->workers.Start(
            [&settings, root = m_context->serviceRoot,
             token = session->UserToken()]() -> platform::WorkerJobs::Completion {
                net::WebClient client(settings);
                FavoritesService(client, root, token).EndUpload();
                return {};
            });
    }
}
