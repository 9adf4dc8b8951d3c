#include <gtest/gtest.h>

#include <vector>

#include "base/IniSettings.h"
#include "base/Scale.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "ui/main/CQuorvantelDlg.h"

namespace {

using platform::LParam;
using platform::Modifiers;
using platform::WParam;

constexpr std::uint32_t kProbe = platform::kMsgUser + 900;

// The main window under test: once it is up, it queues the given messages and then a probe that
// records what the window looks like and ends the run.
class ProbedMainWindow : public CQuorvantelDlg {
public:
    struct Sent {
        std::uint32_t msg;
        WParam wparam;
        LParam lparam;
    };
    explicit ProbedMainWindow(std::vector<Sent> messages) : m_messages(std::move(messages)) {}

    bool probed = false;
    bool visibleAtProbe = false;
    platform::Rect rectAtProbe;
    std::u16string titleAtProbe;

    platform::LResult WindowProc(std::uint32_t msg, WParam wparam, LParam lparam) override {
        if (msg != kProbe)
            return CQuorvantelDlg::WindowProc(msg, wparam, lparam);
        probed = true;
        visibleAtProbe = IsVisible();
        rectAtProbe = WindowRect();
        titleAtProbe = WindowText();
        EndDialog(42);
        return 0;
    }

protected:
    bool OnInitDialog() override {
        bool ready = CQuorvantelDlg::OnInitDialog();
        for (const Sent& m : m_messages)
            platform::PostMessage(Handle(), m.msg, m.wparam, m.lparam);
        platform::PostMessage(Handle(), kProbe, 0, 0);
        return ready;
    }

private:
    std::vector<Sent> m_messages;
};

LParam Mods(Modifiers m) {
    return static_cast<LParam>(m);
}

TEST(MainWindowTest, OpensAsTheSizedTitledWindow) {
    base::AppSettings().SetString("Rate", u"1.28");
    ProbedMainWindow window({});
    EXPECT_EQ(window.DoModal(nullptr), 42);
    ASSERT_TRUE(window.probed);
    EXPECT_TRUE(window.visibleAtProbe);
    // 755 x 454 layout units at 1.28 are 966 x 581 pixels.
    EXPECT_EQ(window.rectAtProbe.Width(), 966);
    EXPECT_EQ(window.rectAtProbe.Height(), 581);
    EXPECT_EQ(window.titleAtProbe, u"Velmora-企业版");
    base::AppSettings().SetString("Rate", u"-1");
}

TEST(MainWindowTest, EnterAndEscapeNeverEndItAndCtrlTabHidesIt) {
    struct Case {
        const char* name;
        std::vector<ProbedMainWindow::Sent> keys;
        bool visible;
    } cases[] = {
        {"Enter", {{platform::kMsgKeyDown, platform::kKeyReturn, Mods(Modifiers::None)}}, true},
        {"Escape", {{platform::kMsgKeyDown, platform::kKeyEscape, Mods(Modifiers::None)}}, true},
        {"Tab alone", {{platform::kMsgKeyDown, platform::kKeyTab, Mods(Modifiers::None)}}, true},
        {"Ctrl+Tab", {{platform::kMsgKeyDown, platform::kKeyTab, Mods(Modifiers::Control)}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbedMainWindow window(c.keys);
        // Had a key ended the run, the probe would not have answered and the result would differ.
        EXPECT_EQ(window.DoModal(nullptr), 42);
        EXPECT_TRUE(window.probed);
        EXPECT_EQ(window.visibleAtProbe, c.visible);
    }
}

TEST(MainWindowTest, CloseRequestEndsTheWindow) {
    ProbedMainWindow window({{platform::kMsgClose, 0, 0}});
    EXPECT_EQ(window.DoModal(nullptr), platform::kIdCancel);
    EXPECT_FALSE(window.visibleAtProbe);
}

} // namespace
