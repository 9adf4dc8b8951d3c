#include "favorites/CollectionUpload.h"

#include <gtest/gtest.h>

#include <vector>

namespace favorites {
namespace {

using namespace std::chrono_literals;

TEST(CollectionUploadTest, JudgeUpload) {
    struct Case {
        bool sent;
        std::u16string text;
        UploadVerdict verdict;
        std::u16string successWord;
    };
    const Case cases[] = {
        {true, u"success", UploadVerdict::Succeeded, u""},
        {true, u"error", UploadVerdict::Failed, u""},
        {true, u"", UploadVerdict::Poll, u"0"},
        {false, u"success", UploadVerdict::Failed, u""},
        {false, u"error", UploadVerdict::Failed, u""},
        {false, u"", UploadVerdict::Poll, u"success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sent << " " << c.text.size());
        const UploadJudgement got = JudgeUpload({c.sent, c.text});
        EXPECT_EQ(got.verdict, c.verdict);
        EXPECT_EQ(got.successWord, c.successWord);
    }
}

using Reply = std::optional<std::u16string>;

// The service's answers in turn, then "1" for ever; the waits are added up instead of slept.
struct PollRun {
    bool succeeded;
    int asks;
    std::chrono::milliseconds waited;
};

PollRun PollWith(const std::u16string& successWord, std::vector<Reply> replies) {
    SyncPolling polling(successWord);
    PollRun run{false, 0, 0ms};
    run.succeeded = PollSyncStatus(
        polling,
        [&]() -> Reply {
            const size_t at = size_t(run.asks++);
            return at < replies.size() ? replies[at] : Reply(u"1");
        },
        [&](std::chrono::milliseconds ms) { run.waited += ms; });
    return run;
}

TEST(CollectionUploadTest, PollingTable) {
    struct Case {
        const char* name;
        std::u16string successWord;
        std::vector<Reply> replies;
        bool succeeded;
        int asks;
        std::chrono::milliseconds waited;
    };
    const Reply failed = std::nullopt;
    const Case cases[] = {
        {"success word at once", u"0", {u"0"}, true, 1, 0ms},
        {"other success word", u"success", {u"success"}, true, 1, 0ms},
        {"the other loop's word fails", u"0", {u"success"}, false, 1, 0ms},
        {"busy twice then done", u"0", {u"1", u"1", u"0"}, true, 3, 10s},
        {"refused after busy", u"0", {u"1", u"error"}, false, 2, 5s},
        {"failed requests wait and count", u"0", {failed, failed, u"0"}, true, 3, 10s},
        {"busy for ever: about ten minutes", u"0", {}, false, 120, 600s},
        {"unreachable for ever is bounded too", u"0", std::vector<Reply>(200, failed), false, 120,
         600s},
        {"answer after the last wait is never asked", u"0",
         [] {
             std::vector<Reply> r(120, Reply(u"1"));
             r.push_back(u"0");
             return r;
         }(),
         false, 120, 600s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PollRun run = PollWith(c.successWord, c.replies);
        EXPECT_EQ(run.succeeded, c.succeeded);
        EXPECT_EQ(run.asks, c.asks);
        EXPECT_EQ(run.waited, c.waited);
    }
}

} // namespace
} // namespace favorites
