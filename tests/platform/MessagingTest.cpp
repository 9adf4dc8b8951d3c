#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/MessageTable.h"
#include "platform/Window.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestFolders.h"

using namespace platform;

namespace {

constexpr std::uint32_t kMsgRecord = kMsgUser + 1500;
constexpr std::uint32_t kMsgEvent = kMsgUser + 12;
constexpr std::uint32_t kMsgAnswer = kMsgUser + 1501;

// A window whose message table records what reaches it and on which thread.
class RecordingWindow : public Window {
    VELMORA_MESSAGE_TABLE(RecordingWindow, Window);

public:
    std::vector<std::pair<WParam, LParam>> records;
    std::vector<unsigned> commands;
    std::vector<unsigned> timers;
    std::thread::id handlerThread;
    std::atomic<bool>* workerReturned = nullptr;
    bool senderWasWaiting = false;

    LResult OnRecord(WParam w, LParam l) {
        records.emplace_back(w, l);
        handlerThread = std::this_thread::get_id();
        return 0;
    }
    LResult OnAnswer(WParam w, LParam) {
        handlerThread = std::this_thread::get_id();
        senderWasWaiting = workerReturned && !workerReturned->load();
        return LResult(w) * 2;
    }
    // A part of the window (as a pane is) that the table hands messages to directly.
    struct Part {
        std::vector<std::string> seen;
        void OnEight(LParam l) { seen.push_back("event 8: " + std::to_string(l)); }
        bool OnOtherEvent(WParam w, LParam l) {
            seen.push_back("other " + std::to_string(w) + ": " + std::to_string(l));
            return true;
        }
        void OnTool(unsigned id) { seen.push_back("tool " + std::to_string(id)); }
        void OnDelete() { seen.push_back("delete"); }
    } part;
    void OnSeven(LParam l) { part.seen.push_back("window's event 7: " + std::to_string(l)); }

    void OnOpen() { commands.push_back(1000); }
    void OnEditChanged() { commands.push_back(3000); }
    void OnSubCategory(unsigned id) { commands.push_back(id); }

protected:
    void OnTimer(unsigned id) override { timers.push_back(id); }
};

const MessageTable<RecordingWindow>& RecordingWindow::Messages() {
    static const auto table =
        MessageTable<RecordingWindow>()
            .On(kMsgRecord, &RecordingWindow::OnRecord)
            .On(kMsgAnswer, &RecordingWindow::OnAnswer)
            .OnCommand(1000, &RecordingWindow::OnOpen)
            .OnControl(3000, 0x300, &RecordingWindow::OnEditChanged)
            .OnCommandRange(2080, 2097, &RecordingWindow::OnSubCategory)
            .OnEvent(kMsgEvent, 7, &RecordingWindow::OnSeven)
            .OnEvent(kMsgEvent, 8, &RecordingWindow::part, &RecordingWindow::Part::OnEight)
            .On(kMsgEvent, &RecordingWindow::part, &RecordingWindow::Part::OnOtherEvent)
            .OnCommandRange(2100, 2102, &RecordingWindow::part, &RecordingWindow::Part::OnTool)
            .OnCommand(2150, &RecordingWindow::part, &RecordingWindow::Part::OnDelete);
    return table;
}

TEST(Messaging, PostsFromAWorkerArriveOnTheGuiThreadInOrder) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 100, 100}, WindowStyle::Popup));
    const WindowHandle handle = window.Handle();
    constexpr int kCount = 500;
    std::thread worker([handle] {
        for (int i = 0; i < kCount; ++i)
            ASSERT_TRUE(PostMessage(handle, kMsgRecord, WParam(i), LParam(-i)));
    });
    worker.join();
    EXPECT_TRUE(window.records.empty()) << "posting must not run the handler on the worker";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return window.records.size() == kCount; }));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(window.records[i], std::make_pair(WParam(i), LParam(-i))) << "at " << i;
    EXPECT_EQ(window.handlerThread, std::this_thread::get_id());
}

TEST(Messaging, PostsFromTwoWorkersKeepEachWorkersOrder) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    const WindowHandle handle = window.Handle();
    auto post = [handle](LParam worker) {
        for (int i = 0; i < 200; ++i)
            PostMessage(handle, kMsgRecord, WParam(i), worker);
    };
    std::thread a(post, 1), b(post, 2);
    a.join();
    b.join();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return window.records.size() == 400; }));
    WParam next[3] = {0, 0, 0};
    for (auto [w, worker] : window.records)
        ASSERT_EQ(w, next[worker]++);
}

TEST(Messaging, SendFromAWorkerBlocksUntilHandledAndReturnsTheResult) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    std::atomic<bool> returned{false};
    window.workerReturned = &returned;
    LResult result = 0;
    std::thread worker([&, handle = window.Handle()] {
        result = SendMessage(handle, kMsgAnswer, 21, 0);
        returned = true;
    });
    ASSERT_TRUE(testsupport::PumpUntil([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(window.senderWasWaiting);
    EXPECT_EQ(window.handlerThread, std::this_thread::get_id());
}

TEST(Messaging, SendOnTheGuiThreadIsADirectCall) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    EXPECT_EQ(SendMessage(window.Handle(), kMsgAnswer, 5, 0), 10);
    ASSERT_EQ(window.records.size(), 0u);
    SendMessage(window.Handle(), kMsgRecord, 1, 2);
    EXPECT_EQ(window.records.size(), 1u);
}

TEST(Messaging, MessagesToADestroyedWindowAreHarmless) {
    auto window = std::make_unique<RecordingWindow>();
    ASSERT_TRUE(window->Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    const WindowHandle handle = window->Handle();
    ASSERT_TRUE(PostMessage(handle, kMsgRecord, 1, 1)); // queued while alive
    window->Destroy();
    EXPECT_EQ(window->Handle(), 0u);
    EXPECT_EQ(FromHandle(handle), nullptr);
    EXPECT_FALSE(PostMessage(handle, kMsgRecord, 2, 2));
    EXPECT_EQ(SendMessage(handle, kMsgAnswer, 1, 0), 0);
    LResult fromWorker = -1;
    std::thread([&] { fromWorker = SendMessage(handle, kMsgAnswer, 1, 0); }).join();
    EXPECT_EQ(fromWorker, 0);
    // The message queued while the window lived is delivered before this one: it must be dropped,
    // since its window's memory is gone.
    window.reset();
    RecordingWindow other;
    ASSERT_TRUE(other.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    PostMessage(other.Handle(), kMsgRecord, 9, 9);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !other.records.empty(); }));
    EXPECT_EQ(other.records.size(), 1u);
}

TEST(Messaging, HandlesAreUniqueAndResolveToTheirWindow) {
    RecordingWindow a, b, child;
    ASSERT_TRUE(a.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    ASSERT_TRUE(b.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    ASSERT_TRUE(child.Create(&a, {0, 0, 5, 5}, WindowStyle::Child, 7));
    EXPECT_NE(a.Handle(), 0u);
    EXPECT_NE(a.Handle(), b.Handle());
    EXPECT_NE(a.Handle(), child.Handle());
    EXPECT_EQ(FromHandle(a.Handle()), &a);
    EXPECT_EQ(FromHandle(child.Handle()), &child);
    EXPECT_EQ(child.Id(), 7u);
    EXPECT_EQ(a.ChildById(7), &child);
    EXPECT_EQ(a.ChildById(8), nullptr);
    EXPECT_EQ(b.ChildById(7), nullptr);
    EXPECT_EQ(FromHandle(0), nullptr);
}

TEST(Messaging, DestroyingAParentDestroysItsChildren) {
    RecordingWindow parent, child;
    ASSERT_TRUE(parent.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    ASSERT_TRUE(child.Create(&parent, {0, 0, 5, 5}, WindowStyle::Child));
    WindowHandle childHandle = child.Handle();
    parent.Destroy();
    EXPECT_FALSE(child.IsCreated());
    EXPECT_EQ(FromHandle(childHandle), nullptr);
}

TEST(Messaging, TheMessageTableRoutesCommandsAndFallsBackToTheBase) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    struct Case {
        WParam wparam;
        std::vector<unsigned> expected;
    } cases[] = {
        {MakeCommandParam(1000, 0), {1000}},
        {MakeCommandParam(1000, 5), {}}, // a notification is not a click
        {MakeCommandParam(3000, 0x300), {3000}},
        {MakeCommandParam(3000, 0), {}},
        {MakeCommandParam(2080, 0), {2080}},
        {MakeCommandParam(2097, 0), {2097}},
        {MakeCommandParam(2098, 0), {}},
    };
    for (const Case& c : cases) {
        window.commands.clear();
        SendMessage(window.Handle(), kMsgCommand, c.wparam, 0);
        EXPECT_EQ(window.commands, c.expected) << "wparam " << c.wparam;
    }
    SendMessage(window.Handle(), kMsgTimer, 1003, 0); // not in the table: the base's OnTimer
    EXPECT_EQ(window.timers, std::vector<unsigned>{1003});
}

// Events are told apart by their wparam, the first entry that matches wins, and a part of the
// window gets its messages without a handler of the window in between.
TEST(Messaging, TheMessageTableHandsEventsAndCommandsToTheWindowsParts) {
    RecordingWindow window;
    ASSERT_TRUE(window.Create(nullptr, {0, 0, 10, 10}, WindowStyle::Popup));
    struct Case {
        std::uint32_t msg;
        WParam wparam;
        LParam lparam;
        const char* expected; // nullptr: nothing seen
    } cases[] = {
        {.msg = kMsgEvent, .wparam = 7, .lparam = 1, .expected = "window's event 7: 1"},
        {.msg = kMsgEvent, .wparam = 8, .lparam = -2, .expected = "event 8: -2"},
        {.msg = kMsgEvent, .wparam = 9, .lparam = 3, .expected = "other 9: 3"},
        {.msg = kMsgCommand, .wparam = MakeCommandParam(2101, 0), .expected = "tool 2101"},
        {.msg = kMsgCommand, .wparam = MakeCommandParam(2101, 1), .expected = nullptr},
        {.msg = kMsgCommand, .wparam = MakeCommandParam(2103, 0), .expected = nullptr},
        {.msg = kMsgCommand, .wparam = MakeCommandParam(2150, 0), .expected = "delete"},
    };
    for (const Case& c : cases) {
        window.part.seen.clear();
        SendMessage(window.Handle(), c.msg, c.wparam, c.lparam);
        EXPECT_EQ(window.part.seen,
                  c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << "message " << c.msg << ", wparam " << c.wparam;
    }
}

TEST(Messaging, PointsAndCommandParamsPackAsSigned16BitHalves) {
    for (Point p : {Point{0, 0}, Point{12, 34}, Point{-5, 7}, Point{32767, -32768}})
        EXPECT_EQ(UnpackPoint(PackPoint(p)), p);
    EXPECT_EQ(CommandId(MakeCommandParam(2213, 3)), 2213u);
    EXPECT_EQ(CommandCode(MakeCommandParam(2213, 3)), 3u);
}

} // namespace
