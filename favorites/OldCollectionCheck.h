#pragma once

#include <functional>
#include <optional>

// The decision of the old-collection check that runs before each load of the favorites and
// before collecting a block, kept apart from the window so that every path is a table row. The
// window supplies the facts and the two service questions; it posts the status and takes the
// action the decision names.
namespace favorites {

// What the service's synchronisation state answered.
enum class SyncAnswer { Failed, Busy, Idle };
// What the service's collection list answered.
enum class CollectionAnswer { Failed, Empty, Listed };

// The favorites statuses the check posts.
enum class CheckStatus { Ask = 0, Running = 2, Failed = 4 };

enum class CheckAction {
    None,
    StartPollTimer,   // timer 1010: poll until an earlier upload is taken in
    StartMigration,   // move the old collection to the service now
    ShowOfflinePopup, // "收藏失败" / "请先连接网络，然后重试"
};

// The numbers the window hands on: its callers go on only on a non-zero result.
enum class CheckResult { Stop = 0, Load = 1, Pending = 2 };

struct CheckFacts {
    bool migrationRunning = false; // one migration at a time
    bool settled = false;          // "TIP" is not "0"
    bool oldCollection = false;    // the old collection holds at least one file
};

struct CheckDecision {
    CheckResult result = CheckResult::Load;
    std::optional<CheckStatus> status; // none: the status is left as it is
    CheckAction action = CheckAction::None;
};

// Decides the check, asking the service only what the path needs: nothing while a migration runs
// or once the question is settled; the synchronisation state first, then, only with an old
// collection and an idle service, the collection list.
CheckDecision DecideOldCollection(const CheckFacts& facts, const std::function<SyncAnswer()>& sync,
                                  const std::function<CollectionAnswer()>& collection);

} // namespace favorites
