#include "favorites/OldCollectionCheck.h"

#include <gtest/gtest.h>

namespace favorites {
namespace {

using A = CheckAction;
using R = CheckResult;
using S = CheckStatus;
constexpr std::optional<S> kKeep = std::nullopt;

struct Row {
    const char* name;
    CheckFacts facts;
    SyncAnswer sync;
    CollectionAnswer collection;
    int syncAsks;
    int collectionAsks;
    CheckDecision want;
};

// Each row: the facts, what the service would answer, how often it must be asked, the decision.
const Row kRows[] = {
    {"running migration asks nothing",
     {true, false, true},
     SyncAnswer::Idle,
     CollectionAnswer::Empty,
     0,
     0,
     {R::Pending, S::Running, A::None}},
    {"running beats settled",
     {true, true, false},
     SyncAnswer::Idle,
     CollectionAnswer::Empty,
     0,
     0,
     {R::Pending, S::Running, A::None}},
    {"settled loads without asking",
     {false, true, true},
     SyncAnswer::Failed,
     CollectionAnswer::Failed,
     0,
     0,
     {R::Load, kKeep, A::None}},
    {"no collection, idle: load",
     {false, false, false},
     SyncAnswer::Idle,
     CollectionAnswer::Failed,
     1,
     0,
     {R::Load, kKeep, A::None}},
    {"no collection, busy: no timer",
     {false, false, false},
     SyncAnswer::Busy,
     CollectionAnswer::Failed,
     1,
     0,
     {R::Pending, S::Running, A::None}},
    {"no collection, unreachable",
     {false, false, false},
     SyncAnswer::Failed,
     CollectionAnswer::Listed,
     1,
     0,
     {R::Stop, S::Failed, A::None}},
    {"collection, busy: poll",
     {false, false, true},
     SyncAnswer::Busy,
     CollectionAnswer::Empty,
     1,
     0,
     {R::Pending, S::Running, A::StartPollTimer}},
    {"collection, unreachable",
     {false, false, true},
     SyncAnswer::Failed,
     CollectionAnswer::Empty,
     1,
     0,
     {R::Stop, S::Failed, A::None}},
    {"collection, service empty: migrate",
     {false, false, true},
     SyncAnswer::Idle,
     CollectionAnswer::Empty,
     1,
     1,
     {R::Pending, S::Running, A::StartMigration}},
    {"collection, service holds favorites: ask",
     {false, false, true},
     SyncAnswer::Idle,
     CollectionAnswer::Listed,
     1,
     1,
     {R::Pending, S::Ask, A::None}},
    {"collection, list fails: pop-up",
     {false, false, true},
     SyncAnswer::Idle,
     CollectionAnswer::Failed,
     1,
     1,
     {R::Stop, kKeep, A::ShowOfflinePopup}},
};

TEST(OldCollectionCheckTest, DecisionTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        int syncAsks = 0;
        int collectionAsks = 0;
        const CheckDecision got = DecideOldCollection(
            row.facts,
            [&] {
                ++syncAsks;
                return row.sync;
            },
            [&] {
                ++collectionAsks;
                return row.collection;
            });
        EXPECT_EQ(got.result, row.want.result);
        EXPECT_EQ(got.status, row.want.status);
        EXPECT_EQ(got.action, row.want.action);
        EXPECT_EQ(syncAsks, row.syncAsks);
        EXPECT_EQ(collectionAsks, row.collectionAsks);
    }
}

} // namespace
} // namespace favorites
