#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Diagnostics.h"
#include "base/Folders.h"
#include "base/Links.h"
#include "platform/Application.h"
#include "platform/Shell.h"

using namespace platform;

namespace {

TEST(Application, OffScreenRunsHaveAScreenButNoX11) {
    EXPECT_FALSE(Application::HasX11());
    Size screen = Application::PrimaryScreenSize();
    EXPECT_GT(screen.cx, 0);
    EXPECT_GT(screen.cy, 0);
}

// Writes the line of VELMORA_DEBUG_LINE as a diagnostic; runs only inside RunDebugLine.
TEST(DebugHelper, WritesTheLineItIsGiven) {
    const char* line = std::getenv("VELMORA_DEBUG_LINE");
    if (!line)
        GTEST_SKIP() << "runs only as the helper of the diagnostics test";
    base::DebugOutput(std::string_view(line));
}

// Standard error and output of this test binary running only its diagnostics helper.
std::string RunDebugLine(const char* environment) {
    std::string command = std::string(environment) + " VELMORA_DEBUG_LINE='nNum:3 from:0 to:2' '" +
                          base::ExecutablePath().string() +
                          "' --gtest_filter=DebugHelper.WritesTheLineItIsGiven 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

TEST(Debug, DiagnosticsAppearOnlyWhenSwitchedOn) {
    const std::string kLine = "nNum:3 from:0 to:2";
    EXPECT_NE(RunDebugLine("QUORVANTEL_DEBUG=1").find(kLine), std::string::npos);
    EXPECT_EQ(RunDebugLine("env -u QUORVANTEL_DEBUG").find(kLine), std::string::npos);
    EXPECT_EQ(RunDebugLine("QUORVANTEL_DEBUG=0").find(kLine), std::string::npos);
}

TEST(Shell, OnlyHttpAndHttpsLinksAreOpened) {
    struct Case {
        const char16_t* address;
        bool openable;
    } cases[] = {
        {u"http://127.0.0.1:47026/ad?id=1", true},
        {u"https://example.org/", true},
        {u"HTTPS://EXAMPLE.ORG", true},
        {u"http://", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"/usr/bin/xterm", false},
        {u" http://x", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::IsOpenableLink(c.address), c.openable);
        if (c.openable)
            continue; // opening would start the desktop's program
        EXPECT_FALSE(OpenLink(c.address));
    }
}

TEST(Shell, FileFiltersTakeTheDialogsForm) {
    EXPECT_EQ(ConvertFileFilter(u"图纸(*.DWG;*.dwg)|*.DWG;*.dwg|"), u"图纸 (*.DWG *.dwg)");
    EXPECT_EQ(ConvertFileFilter(u"图纸|*.dwg|全部|*.*|"), u"图纸 (*.dwg);;全部 (*.*)");
    EXPECT_EQ(ConvertFileFilter(u""), u"");
    EXPECT_EQ(ConvertFileFilter(u"odd|"), u"") << "a description without patterns";
}

} // namespace
