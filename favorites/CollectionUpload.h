#pragma once

#include "favorites/FavoritesService.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Judging the upload of the old collection's archive and the bounded wait while the service takes
// it in: plain rules that the migration's worker runs, with the service's answers and the wait
// handed in so that ten minutes of polling pass in a test without sleeping.
namespace favorites {

inline constexpr std::chrono::milliseconds kSyncPollInterval{5000};
// 120 polls at 5 s: about ten minutes before the migration gives up.
inline constexpr int kSyncPollLimit = 120;

enum class UploadVerdict { Succeeded, Failed, Poll };

struct UploadJudgement {
    UploadVerdict verdict = UploadVerdict::Failed;
    std::u16string successWord; // for Poll: the status reply that means the intake succeeded
};

// A reply settles the upload at once ("success" succeeded, anything else failed, though a failed
// transfer with a reply always fails); an empty reply sends the worker to polling, with "0" as
// the success word after a sent upload and "success" after a failed one.
UploadJudgement JudgeUpload(const UploadReply& reply);

enum class PollVerdict { Wait, Succeeded, Failed };

// Counts the polls of one wait. A busy reply and a failed request both use up a poll and ask to
// wait kSyncPollInterval, so an unreachable service cannot keep the worker for ever; the success
// word succeeds and any other reply fails. The polling is exhausted once the limit is used up.
class SyncPolling {
public:
    explicit SyncPolling(std::u16string successWord, int limit = kSyncPollLimit);

    // One status answer (std::nullopt: the request failed).
    PollVerdict Take(const std::optional<std::u16string>& reply);
    int Polls() const { return m_polls; }
    bool Exhausted() const { return m_polls >= m_limit; }

private:
    std::u16string m_successWord;
    int m_limit;
    int m_polls = 0;
};

// Asks until an answer settles the intake, calling wait(kSyncPollInterval) after each poll that
// asks to wait; false when the polling is exhausted after its last wait. True when the intake
// succeeded.
bool PollSyncStatus(SyncPolling& polling, const std::function<std::optional<std::u16string>()>& ask,
                    const std::function<void(std::chrono::milliseconds)>& wait);

} // namespace favorites
