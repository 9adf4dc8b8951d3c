#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "base/Folders.h"
#include "tests/support/TestFolders.h"

using namespace base;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(Folders, DocumentsFolderFollowsUserDirs) {
    struct Case {
        const char* file; // contents of user-dirs.dirs; nullptr: no file
        const char* expected;
    } cases[] = {
        {nullptr, "/home/u/Documents"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n", "/home/u/文档"},
        {"# comment\nXDG_DOCUMENTS_DIR=\"${HOME}/Docs/\"\n", "/home/u/Docs"},
        {"XDG_DOCUMENTS_DIR=\"/srv/shared docs\"\n", "/srv/shared docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/u/b"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", "/home/u/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", "/home/u/Documents"},
    };
    for (const Case& c : cases) {
        std::filesystem::path config = testsupport::FreshFolder("config");
        if (c.file)
            std::ofstream(config / "user-dirs.dirs") << c.file;
        ScopedEnv home("HOME", "/home/u");
        ScopedEnv xdg("XDG_CONFIG_HOME", config.string());
        EXPECT_EQ(ShellDocumentsFolder(), std::filesystem::path(c.expected))
            << (c.file ? c.file : "(no file)");
    }
}

TEST(Folders, ConfigFolderDefaultsToDotConfig) {
    ScopedEnv home("HOME", "/home/u");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "");
        EXPECT_EQ(ConfigFolder(), std::filesystem::path("/home/u/.config"));
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(ConfigFolder(), std::filesystem::path("/cfg"));
}

TEST(Folders, ExecutableFolderHoldsTheRunningProgram) {
    std::filesystem::path exe = ExecutablePath();
    EXPECT_EQ(exe.filename(), "base_tests");
    EXPECT_EQ(ExecutableFolder(), exe.parent_path());
    EXPECT_TRUE(std::filesystem::exists(exe));
}

} // namespace
