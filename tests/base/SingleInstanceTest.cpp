#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Folders.h"
#include "base/SingleInstance.h"

using namespace base;

namespace {

int HoldLock(const std::string& name, int in, int out) {
    SingleInstanceLock lock;
    bool held = lock.Acquire(std::u16string(name.begin(), name.end()));
    const char* answer = held ? "held\n" : "busy\n";
    if (::write(out, answer, std::strlen(answer)) < 0)
        return 2;
    char c;
    while (::read(in, &c, 1) > 0) {
    }
    return held ? 0 : 1;
}

// A child process that takes the lock, answers "held" or "busy" and keeps the lock until its
// standard input closes.
class LockHolder {
public:
    explicit LockHolder(const std::string& name) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::_exit(HoldLock(name, toChild[0], fromChild[1]));
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_stdin = toChild[1];
        m_stdout = fromChild[0];
    }
    ~LockHolder() { Stop(); }

    // The first line the holder wrote.
    std::string Answer() {
        std::string line;
        char c;
        while (::read(m_stdout, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    // Ends the holder and returns its exit status.
    int Stop() {
        if (m_pid <= 0)
            return -1;
        ::close(m_stdin);
        ::close(m_stdout);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
};

TEST(SingleInstance, OnlyOneProcessHoldsTheLockAtATime) {
    const std::string name = "VelmoraTest" + std::to_string(::getpid());
    const std::u16string name16(name.begin(), name.end());
    {
        LockHolder first(name);
        ASSERT_EQ(first.Answer(), "held");
        SingleInstanceLock mine;
        EXPECT_FALSE(mine.Acquire(name16)) << "another process holds it";
        LockHolder second(name);
        EXPECT_EQ(second.Answer(), "busy");
        EXPECT_EQ(second.Stop(), 1);
        EXPECT_EQ(first.Stop(), 0);
        // The lock went with the first process.
        EXPECT_TRUE(mine.Acquire(name16));
        LockHolder third(name);
        EXPECT_EQ(third.Answer(), "busy");
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstanceLock::LockFile(name16).parent_path(),
              std::filesystem::path(runtime && *runtime == '/' ? runtime : "/tmp"));
}

TEST(SingleInstance, ReleasingLetsTheNextOneIn) {
    SingleInstanceLock a, b;
    ASSERT_TRUE(a.Acquire(u"VelmoraRelease"));
    EXPECT_TRUE(a.Acquire(u"VelmoraRelease")) << "holding it already";
    EXPECT_FALSE(b.Acquire(u"VelmoraRelease")) << "a second open file of this process";
    a.Release();
    EXPECT_TRUE(b.Acquire(u"VelmoraRelease"));
}

TEST(SingleInstance, NamesThatWouldLeaveTheRuntimeFolderAreRefused) {
    for (const char16_t* name : {u"../../etc/x", u"a/b", u"a\\b", u"..", u"."}) {
        SingleInstanceLock lock;
        EXPECT_TRUE(SingleInstanceLock::LockFile(name).empty());
        EXPECT_FALSE(lock.Acquire(name));
    }
    SingleInstanceLock lock;
    EXPECT_FALSE(lock.Acquire(u""));
}

} // namespace
