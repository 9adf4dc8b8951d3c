#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/MessageTable.h"
#include "platform/Window.h"
#include "platform/WorkerJobs.h"
#include "tests/support/PumpUntil.h"

using namespace platform;

namespace {

// A window that finishes its jobs when their message arrives, as the main window does.
class JobWindow : public Window {
    VELMORA_MESSAGE_TABLE(JobWindow, Window);

public:
    JobWindow() { Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup); }
    ~JobWindow() override { Destroy(); }

    LResult OnWorkerDone(WParam, LParam id) {
        jobs.Finish(id);
        return 0;
    }

    WorkerJobs jobs{*this};
};

const MessageTable<JobWindow>& JobWindow::Messages() {
    static const auto table =
        MessageTable<JobWindow>().On(kMsgWorkerDone, &JobWindow::OnWorkerDone);
    return table;
}

TEST(WorkerJobs, TheJobRunsOnAWorkerAndItsCompletionOnTheWindowsThread) {
    JobWindow window;
    const std::thread::id gui = std::this_thread::get_id();
    std::thread::id jobThread;
    std::thread::id completionThread;
    int result = 0;
    window.jobs.Start([&]() -> WorkerJobs::Completion {
        jobThread = std::this_thread::get_id();
        int computed = 6 * 7;
        return [&, computed] {
            completionThread = std::this_thread::get_id();
            result = computed;
        };
    });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_NE(jobThread, gui);
    EXPECT_EQ(completionThread, gui);
    EXPECT_EQ(window.jobs.Running(), 0u);
}

TEST(WorkerJobs, ManyJobsEachFinishOnce) {
    JobWindow window;
    std::vector<int> finished;
    constexpr int kJobs = 20;
    for (int i = 0; i < kJobs; ++i)
        window.jobs.Start([&finished, i]() -> WorkerJobs::Completion {
            return [&finished, i] { finished.push_back(i); };
        });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return finished.size() == kJobs; }));
    std::sort(finished.begin(), finished.end());
    for (int i = 0; i < kJobs; ++i)
        EXPECT_EQ(finished[i], i);
    window.jobs.Finish(1); // an id already finished does nothing
    EXPECT_EQ(finished.size(), size_t(kJobs));
}

TEST(WorkerJobs, AJobThatOutlastsTheEndWaitIsLeftToEndOnItsOwn) {
    const int before = WorkerJobs::Abandoned();
    std::atomic<bool> release = false;
    std::atomic<bool> jobEnded = false;
    bool completed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        JobWindow window;
        window.jobs.Start([&]() -> WorkerJobs::Completion {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            jobEnded = true;
            return [&] { completed = true; };
        });
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, WorkerJobs::kEndWait);
    EXPECT_EQ(WorkerJobs::Abandoned(), before + 1);
    // The job ends later without touching what went away.
    release = true;
    testsupport::PumpUntil([&] { return jobEnded.load(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    testsupport::PumpUntil([] { return false; }, 50);
    EXPECT_FALSE(completed);
}

TEST(WorkerJobs, GoingAwayWaitsForRunningJobsAndDropsTheirCompletions) {
    std::atomic<bool> jobEnded = false;
    bool completed = false;
    {
        JobWindow window;
        window.jobs.Start([&]() -> WorkerJobs::Completion {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            jobEnded = true;
            return [&] { completed = true; };
        });
    }
    EXPECT_TRUE(jobEnded.load());
    testsupport::PumpUntil([] { return false; }, 50);
    EXPECT_FALSE(completed);
}

} // namespace
