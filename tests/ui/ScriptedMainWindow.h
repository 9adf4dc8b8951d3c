#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/Timers.h"
#include "platform/Window.h"
#include "ui/controls/ViewMessages.h"
#include "ui/main/CQuorvantelDlg.h"

// The main window under test, driven by a script: each step waits until its condition holds
// (checked every 20 ms), then acts. When the last step has run, or a step waits past its time,
// the run ends with 42 (all steps ran) or 43 (a step timed out).
class ScriptedMainWindow : public CQuorvantelDlg {
public:
    struct Step {
        std::string name;
        std::function<bool(ScriptedMainWindow&)> until;
        std::function<void(ScriptedMainWindow&)> action;
    };
    // A step that waits longer than stepLimitMs ends the run.
    explicit ScriptedMainWindow(std::vector<Step> steps, unsigned stepLimitMs = 5000,
                                ui::MainServices services = ui::MachineServices())
        : CQuorvantelDlg(std::move(services)), m_steps(std::move(steps)),
          m_stepLimitMs(stepLimitMs) {}

    void Post(std::uint32_t msg, platform::WParam wparam = 0, platform::LParam lparam = 0) {
        platform::PostMessage(Handle(), msg, wparam, lparam);
    }
    void Key(int key, platform::Modifiers modifiers = platform::Modifiers::None) {
        Post(platform::kMsgKeyDown, platform::WParam(key), platform::LParam(modifiers));
    }
    std::vector<std::u16string> Rows() const {
        std::vector<std::u16string> rows;
        for (int row = 0; row < Categories().RowCount(); ++row)
            rows.push_back(Categories().RowText(row));
        return rows;
    }

    // Steps that switch to category row once the view (and the catalogue, when asked) is ready,
    // then run action once the row lists blocks blocks.
    static std::vector<Step> ShowRowThen(int row, int blocks,
                                         std::function<void(ScriptedMainWindow&)> action,
                                         bool catalogue = true) {
        return {{"view ready",
                 [catalogue](ScriptedMainWindow& w) {
                     return w.IsLoaded() && (!catalogue || w.HasCatalogue());
                 },
                 [row](ScriptedMainWindow& w) {
                     w.Post(ui::kMsgViewEvent, ui::kViewCategorySwitch, row);
                 }},
                {"row shown",
                 [row, blocks](ScriptedMainWindow& w) {
                     return w.View().SelectedRow() == row && !w.View().SwitchPending() &&
                            w.Gallery().ItemCount() == blocks;
                 },
                 std::move(action)}};
    }

    std::string timedOutAt;

protected:
    bool OnInitDialog() override {
        bool ready = CQuorvantelDlg::OnInitDialog();
        // The script runs on real time, also while the window runs on fake time.
        platform::Timers().Start(this, kScriptTimer, kTickMs, [this] { Tick(); });
        return ready;
    }
    void OnDestroy() override {
        platform::Timers().Stop(this, kScriptTimer);
        CQuorvantelDlg::OnDestroy();
    }

private:
    void Tick() {
        if (m_next == m_steps.size())
            return EndDialog(42);
        Step& step = m_steps[m_next];
        if (!step.until || step.until(*this)) {
            if (step.action)
                step.action(*this);
            ++m_next;
            m_waited = 0;
        } else if ((m_waited += kTickMs) > m_stepLimitMs) {
            timedOutAt = step.name;
            EndDialog(43);
        }
    }

    static constexpr unsigned kScriptTimer = 0x5C41;
    static constexpr unsigned kTickMs = 20;
    std::vector<Step> m_steps;
    unsigned m_stepLimitMs;
    size_t m_next = 0;
    unsigned m_waited = 0;
};
