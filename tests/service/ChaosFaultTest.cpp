#include "HttpProbe.h"

#include "tests/support/ChildProcess.h"
#include "tools/service/FaultTable.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <set>

// Random faults: a seed gives one sequence of choices, every kind of fault occurs, and the
// program's random faults end when told.
namespace service {
namespace {

using namespace std::chrono_literals;

// What a request got: -1 for no fault, else the kind; with the wait of a delay or stall.
struct Choice {
    int kind = -1;
    int delayMs = 0;
    bool operator==(const Choice&) const = default;
};

FaultRule ChaosRule(std::uint32_t seed, int percent, int delayMs = 2000) {
    FaultRule rule;
    rule.delayMs = delayMs;
    rule.chaos = ChaosFaults{seed, percent, std::nullopt};
    return rule;
}

std::vector<Choice> Draw(FaultTable& table, int count,
                         const std::string& path = "/oss/selpageinfo") {
    RecordedRequest request;
    request.method = "POST";
    request.path = path;
    std::vector<Choice> choices;
    for (int i = 0; i < count; ++i) {
        const std::optional<FaultRule> fault = table.Take(request);
        choices.push_back(fault ? Choice{static_cast<int>(fault->kind), fault->delayMs} : Choice{});
        if (fault)
            EXPECT_FALSE(fault->chaos) << "a drawn fault is a plain one";
    }
    return choices;
}

TEST(ChaosFaultTest, ASeedGivesOneSequenceAndAnotherSeedAnother) {
    FaultTable first, second, other;
    first.Add(ChaosRule(7, 50));
    second.Add(ChaosRule(7, 50));
    other.Add(ChaosRule(8, 50));
    const std::vector<Choice> a = Draw(first, 300);
    EXPECT_EQ(a, Draw(second, 300));
    EXPECT_NE(a, Draw(other, 300));
    // Clearing and adding the rule again starts its sequence from the beginning.
    first.Clear();
    first.Add(ChaosRule(7, 50));
    EXPECT_EQ(Draw(first, 300), a);
}

TEST(ChaosFaultTest, EveryKindOccursOnEveryPathWithItsWaitInRange) {
    constexpr int kDraws = 1000;
    constexpr int kDelayMs = 2000;
    FaultTable table;
    table.Add(ChaosRule(11, 50, kDelayMs));
    std::map<int, int> counts;
    int drawn = 0;
    for (const char* path : {"/oss/selpageinfo", "/package/1/家具.zip", "/gallery/gad", "/x"})
        for (const Choice& choice : Draw(table, kDraws / 4, path)) {
            ++counts[choice.kind];
            ++drawn;
            if (choice.kind == static_cast<int>(FaultKind::Delay) ||
                choice.kind == static_cast<int>(FaultKind::Stall)) {
                EXPECT_GE(choice.delayMs, kDelayMs / 10);
                EXPECT_LE(choice.delayMs, kDelayMs);
            }
        }
    ASSERT_EQ(drawn, kDraws);
    for (FaultKind kind : {FaultKind::Delay, FaultKind::Stall, FaultKind::DropMidBody,
                           FaultKind::Truncate, FaultKind::Status500})
        EXPECT_GT(counts[static_cast<int>(kind)], kDraws / 20) << "kind " << static_cast<int>(kind);
    // About half the requests pass untouched (the binomial spread is about 16 of 1000).
    EXPECT_GT(counts[-1], kDraws * 42 / 100);
    EXPECT_LT(counts[-1], kDraws * 58 / 100);
}

TEST(ChaosFaultTest, ThePercentageBoundsTheFaults) {
    struct Case {
        int percent;
        int lowFaults, highFaults; // of 200
    };
    for (const Case& c : {Case{0, 0, 0}, Case{100, 200, 200}, Case{20, 20, 60}}) {
        FaultTable table;
        table.Add(ChaosRule(3, c.percent));
        int faults = 0;
        for (const Choice& choice : Draw(table, 200))
            faults += choice.kind >= 0;
        EXPECT_GE(faults, c.lowFaults) << c.percent << "%";
        EXPECT_LE(faults, c.highFaults) << c.percent << "%";
    }
}

TEST(ChaosFaultTest, EndedRandomFaultsLetTheNextRuleApply) {
    FaultTable table;
    FaultRule ended = ChaosRule(5, 100);
    ended.chaos->until = std::chrono::steady_clock::now() - 1ms;
    table.Add(ended);
    FaultRule plain;
    plain.kind = FaultKind::Truncate;
    plain.pathPrefix = "/package/";
    table.Add(plain);
    EXPECT_EQ(Draw(table, 3, "/oss/selpageinfo"), std::vector<Choice>(3));
    const std::vector<Choice> truncated{Choice{static_cast<int>(FaultKind::Truncate), 0}};
    EXPECT_EQ(Draw(table, 1, "/package/1/a.zip"), truncated);

    // Random faults limited to a path leave the others alone.
    FaultTable limited;
    FaultRule packages = ChaosRule(5, 100);
    packages.pathPrefix = "/package/";
    limited.Add(packages);
    EXPECT_EQ(Draw(limited, 5, "/oss/selpageinfo"), std::vector<Choice>(5));
    for (const Choice& choice : Draw(limited, 5, "/package/1/a.zip"))
        EXPECT_GE(choice.kind, 0);
}

std::filesystem::path ServiceProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "velmora-service";
}

// The program with every request faulty: no catalogue arrives whole and at once until SIGUSR1
// clears the faults, after it every one does, and SIGUSR2 brings the faults back.
TEST(ChaosFaultTest, TheProgramsRandomFaultsEndOnSigusr1AndReturnOnSigusr2) {
    testsupport::ChildProcess child(ServiceProgram(), {"--port", "0", "--chaos", "21:100"});
    std::string line;
    ASSERT_TRUE(child.WaitForLine("listening on ", 20s, &line)) << child.Output();
    const std::string root = line.substr(line.find("http://"));
    const auto whole = [&] {
        testing::Call call;
        call.url = root + "/oss/selpageinfo";
        call.method = "POST";
        call.timeoutMs = 1000; // shorter than any stall, longer than any delay's answer
        const testing::Reply reply = testing::Fetch(call);
        return reply.curlCode == 0 && reply.status == 200 &&
               reply.body.find("<name>家具</name>") != std::string::npos;
    };
    int good = 0;
    for (int i = 0; i < 12; ++i)
        good += whole();
    // A short delay still brings the catalogue whole; every other kind spoils it.
    EXPECT_LT(good, 6);

    ::kill(child.Pid(), SIGUSR1);
    ASSERT_TRUE(child.WaitForLine("faults cleared", 10s)) << child.Output();
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(whole()) << "request " << i;

    // SIGUSR2 puts them back.
    ::kill(child.Pid(), SIGUSR2);
    ASSERT_TRUE(child.WaitForLine("faults restored", 10s)) << child.Output();
    good = 0;
    for (int i = 0; i < 12; ++i)
        good += whole();
    EXPECT_LT(good, 6);
    ::kill(child.Pid(), SIGTERM);
    EXPECT_EQ(child.WaitForExit(10s), 0);
}

TEST(ChaosFaultTest, TheProgramRefusesMalformedRandomFaults) {
    for (const char* bad : {"x", "5x", "1:101", "1:50:5:9", "", "1:-3"}) {
        testsupport::ChildProcess child(ServiceProgram(), {"--port", "0", "--chaos", bad});
        EXPECT_EQ(child.WaitForExit(10s), 2) << bad;
    }
}

} // namespace
} // namespace service
