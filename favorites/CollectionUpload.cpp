#include "favorites/CollectionUpload.h"

#include <utility>

namespace favorites {

UploadJudgement JudgeUpload(const UploadReply& reply) {
    if (reply.text.empty()) {
        // The intake may still be running on the service even when the transfer reported a
        // failure, so both ask the status; they only differ in the word that means success.
        return {UploadVerdict::Poll, reply.sent ? u"0" : u"success"};
    }
    const bool succeeded = reply.sent && reply.text == u"success";
    return {succeeded ? UploadVerdict::Succeeded : UploadVerdict::Failed, {}};
}

SyncPolling::SyncPolling(std::u16string successWord, int limit)
    : m_successWord(std::move(successWord)), m_limit(limit) {}

PollVerdict SyncPolling::Take(const std::optional<std::u16string>& reply) {
    if (reply && !IsBusyReply(*reply))
        return *reply == m_successWord ? PollVerdict::Succeeded : PollVerdict::Failed;
    // A failed request counts like a busy answer: retried at once and uncounted, a service
    // that stays unreachable would hold the worker for ever.
    ++m_polls;
    return PollVerdict::Wait;
}

bool PollSyncStatus(SyncPolling& polling, const std::function<std::optional<std::u16string>()>& ask,
                    const std::function<void(std::chrono::milliseconds)>& wait) {
    while (!polling.Exhausted()) {
        const PollVerdict verdict = polling.Take(ask());
        if (verdict != PollVerdict::Wait)
            return verdict == PollVerdict::Succeeded;
        wait(kSyncPollInterval);
    }
    return false;
}

} // namespace favorites
