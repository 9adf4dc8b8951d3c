#include "favorites/OldCollectionCheck.h"

namespace favorites {

namespace {

CheckDecision Decide(CheckResult result, std::optional<CheckStatus> status,
                     CheckAction action = CheckAction::None) {
    return CheckDecision{result, status, action};
}

// With an old collection, a busy service is still taking in an earlier upload of it, so the
// window polls until it ends; without one there is nothing of ours to wait for.
CheckDecision DecideWithCollection(const std::function<CollectionAnswer()>& collection) {
    switch (collection()) {
    case CollectionAnswer::Failed:
        return Decide(CheckResult::Stop, std::nullopt, CheckAction::ShowOfflinePopup);
    case CollectionAnswer::Empty:
        // Nothing on the service can be replaced, so the user is not asked.
        return Decide(CheckResult::Pending, CheckStatus::Running, CheckAction::StartMigration);
    case CollectionAnswer::Listed:
        break;
    }
    return Decide(CheckResult::Pending, CheckStatus::Ask);
}

} // namespace

CheckDecision DecideOldCollection(const CheckFacts& facts, const std::function<SyncAnswer()>& sync,
                                  const std::function<CollectionAnswer()>& collection) {
    if (facts.migrationRunning)
        return Decide(CheckResult::Pending, CheckStatus::Running);
    if (facts.settled)
        return Decide(CheckResult::Load, std::nullopt);
    switch (sync()) {
    case SyncAnswer::Failed:
        return Decide(CheckResult::Stop, CheckStatus::Failed);
    case SyncAnswer::Busy:
        return facts.oldCollection
                   ? Decide(CheckResult::Pending, CheckStatus::Running, CheckAction::StartPollTimer)
                   : Decide(CheckResult::Pending, CheckStatus::Running);
    case SyncAnswer::Idle:
        break;
    }
    return facts.oldCollection ? DecideWithCollection(collection)
                               : Decide(CheckResult::Load, std::nullopt);
}

} // namespace favorites
