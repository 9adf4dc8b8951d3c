#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/ProgressSink.h"
#include "platform/Dialog.h"
#include "platform/MessageTable.h"
#include "platform/WorkerJobs.h"
#include "ui/controls/CProgressCtrlOwner.h"
#include "ui/controls/CSkinButton.h"
#include "ui/controls/WindowDrag.h"
#include "ui/favorites/FavoritesAccess.h"
#include "ui/favorites/ShareSelComboBox.h"

// "分享收藏": invites the user to share the favorites with the service. "分享" sends
// ShareFavorites on a worker of the dialog while a progress bar creeps (timer 1001); the worker
// reports by posting kMsgShareProgress. A success shows "分享成功" no sooner than two seconds
// after the service answered (timer 1002); a failure shows "分享失败，请检查网络" and offers
// "重新分享", which carries on from where the bar stood. The kind chosen in the kind list is
// kept, not sent. Enter and Escape do nothing; "取消" ("关闭" once shared) and the close box end
// the dialog with 2. A result that arrives after the dialog closed is dropped.
class CShareDWGblockDlg : public platform::Dialog {
public:
    enum : unsigned {
        kShareButton = 1001,
        kCancelButton = 1002,
        kKindList = 1003,
        kCloseBox = 1005,
        kProgressBar = 2223,
    };
    // The share worker's report, net::ProgressMessage (2924): wparam kShareAccepted,
    // kShareProgress (net::kUploadProgress) with a percentage in lparam, or kShareResult with
    // lparam 1 (shared) or 0 (failed).
    static constexpr std::uint32_t kMsgShareProgress = net::ProgressMessage;
    static constexpr platform::WParam kShareAccepted = 1;
    static constexpr platform::WParam kShareProgress = net::kUploadProgress;
    static constexpr platform::WParam kShareResult = 3;
    enum : unsigned { kAnimationTimer = 1001, kFinishTimer = 1002 };

    enum class State { Offered, Sharing, Shared, Failed };

    // kinds: what the kind list offers, in order; the first is chosen at the start.
    CShareDWGblockDlg(FavoritesAccess access, std::vector<std::u16string> kinds);
    ~CShareDWGblockDlg() override;

    // The text of the kind chosen last (item 0 until the user picks one; "" without kinds).
    const std::u16string& ChosenKind() const { return m_chosenKind; }
    State ShareState() const { return m_state; }
    // Where the waiting animation stands (0 .. 20).
    int TickCount() const { return m_tick; }

    VELMORA_MESSAGE_TABLE(CShareDWGblockDlg, platform::Dialog);

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::Canvas& canvas) override;
    void OnTimer(unsigned id) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() override { EndDialog(platform::kIdCancel); }
    void OnLButtonDown(platform::Point point) override;
    void OnMouseMove(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnMouseLeave() override;

private:
    void OnShare();
    void OnEnd() { EndDialog(platform::kIdCancel); }
    void OnKindPicked(platform::LParam);
    void OnAccepted(platform::LParam);
    void OnProgress(platform::LParam percent);
    void OnResult(platform::LParam shared);
    platform::LResult OnWorkerDone(platform::WParam, platform::LParam id);

    void CreateControls();
    void StartWorker();
    void Tick();
    void Finish();
    void SetHover(bool hover);
    void PaintInvitation(platform::Canvas& canvas);
    void PaintKindBox(platform::Canvas& canvas);
    void PaintState(platform::Canvas& canvas);

    FavoritesAccess m_access;
    std::vector<std::u16string> m_kinds;
    std::u16string m_chosenKind;
    State m_state = State::Offered;
    bool m_hover = false;
    int m_tick = 0;
    std::uint64_t m_lastProgressMs = 0;
    bool m_progressShown = false;
    CSkinButton m_share;
    CSkinButton m_cancel;
    CSkinButton m_close;
    ShareSelComboBox m_kindList;
    CProgressCtrlOwner m_progress;
    platform::WorkerJobs m_workers{*this};
    ui::WindowDrag m_drag{*this};
};
