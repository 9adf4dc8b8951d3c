#include "ui/favorites/CShareDWGblockDlg.h"
#include "ui/controls/ButtonLook.h"
#include "ui/controls/LayoutUnits.h"

#include <algorithm>
#include <array>

#include "base/Clock.h"
#include "base/Scale.h"
#include "net/WebClient.h"
#include "platform/Canvas.h"
#include "ui/controls/PopTipLayout.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"

namespace {

using platform::Rect;
using platform::Rgb;
using platform::TextFlags;

constexpr int kWidth = 250;
constexpr int kHeight = 354;
// A press less than this many pixels below the top edge moves the window; the distance is the
// same at every scale.
constexpr int kDragPixels = 32;
// The animation's position creeps up to this and waits there.
constexpr int kMaxTick = 20;
// Progress reports closer together than this are not shown.
constexpr std::uint64_t kProgressGapMs = 100;

constexpr platform::Color kText = Rgb(51, 51, 51);
constexpr TextFlags kCentred = TextFlags::SingleLine | TextFlags::VCenter | TextFlags::Center;

// Layout units at the window's scale.
ui::LayoutUnits Units() {
    return {base::ScaleFactor()};
}

int Px(int units) {
    return Units()(units);
}

Rect KindBox() {
    return Units().Edges(77, 214, 171, 238);
}

} // namespace

CShareDWGblockDlg::CShareDWGblockDlg(FavoritesAccess access, std::vector<std::u16string> kinds)
    : platform::Dialog(platform::WindowStyle::Popup), m_access(std::move(access)),
      m_kinds(std::move(kinds)) {}

CShareDWGblockDlg::~CShareDWGblockDlg() {
    Destroy();
}

const platform::MessageTable<CShareDWGblockDlg>& CShareDWGblockDlg::Messages() {
    using T = CShareDWGblockDlg;
    static const auto table = platform::MessageTable<T>()
                                  .OnCommand(kShareButton, &T::OnShare)
                                  .OnCommand(kCancelButton, &T::OnEnd)
                                  .OnCommand(kCloseBox, &T::OnEnd)
                                  .OnEvent(ShareSelComboBox::kMsgSelPicked,
                                           ShareSelComboBox::kPickedCode, &T::OnKindPicked)
                                  .OnEvent(kMsgShareProgress, kShareAccepted, &T::OnAccepted)
                                  .OnEvent(kMsgShareProgress, kShareProgress, &T::OnProgress)
                                  .OnEvent(kMsgShareProgress, kShareResult, &T::OnResult)
                                  .On(platform::kMsgWorkerDone, &T::OnWorkerDone);
    return table;
}

bool CShareDWGblockDlg::OnInitDialog() {
    MoveWindow(Units().At(0, 0, kWidth, kHeight));
    SetWindowText(u"分享收藏");
    CreateControls();
    for (const std::u16string& kind : m_kinds)
        m_kindList.AddString(kind);
    m_chosenKind = m_kindList.GetLBText(0);
    return true;
}

void CShareDWGblockDlg::CreateControls() {
    m_share.Create(u"分享", Units().At(65, 275, 120, 24), this, kShareButton);
    m_share.SetKind(ui::kAcceptKind);
    m_cancel.Create(u"取消", Units().At(65, 309, 120, 24), this, kCancelButton);
    m_cancel.SetKind(ui::kDeclineKind);
    m_close.Create(u"", Units().At(kWidth - 24, 7, 16, 16), this, kCloseBox);
    m_close.SetKind(ui::kCloseBoxKind);
    m_close.SetSprite(ui::kCloseBoxSprite);
    // Only the box's drop-down list is ever shown.
    m_kindList.Create(this, Units().At(77, 214, 95, 24), kKindList);
    m_kindList.SetItemHeight(Px(20));
    m_kindList.SetFont(ui::FontNormal());
    m_progress.Create(this, Units().At(33, 232, 182, 7), platform::WindowStyle::Child,
                      kProgressBar);
    m_progress.m_backColor = Rgb(193, 193, 194);
    m_progress.m_barColor = Rgb(41, 117, 230);
}

// "分享" and "重新分享": the animation goes on from where it stood.
void CShareDWGblockDlg::OnShare() {
    if (m_state == State::Sharing || m_state == State::Shared)
        return;
    m_state = State::Sharing;
    m_share.Hide();
    m_kindList.ShowDropDown(false);
    m_kindList.Hide();
    SetHover(false);
    m_progress.Show();
    if (m_progress.m_upper < 100) {
        m_progress.m_lower = 0;
        m_progress.m_upper = 100;
    }
    SetTimer(kAnimationTimer, 500);
    StartWorker();
    Invalidate(Units().Edges(0, 180, kWidth, 244));
}

// The worker holds copies only and reports by a message to the dialog's handle: once the dialog
// is gone the message finds no window and is dropped.
void CShareDWGblockDlg::StartWorker() {
    m_workers.Start([&settings = m_access.settings, root = m_access.serviceRoot,
                     token = m_access.token, window = Handle()] {
        net::WebClient client(settings);
        favorites::FavoritesService service(client, root, token);
        const bool shared = service.ShareFavorites();
        platform::PostMessage(window, kMsgShareProgress, shared ? kShareAccepted : kShareResult, 0);
        return platform::WorkerJobs::Completion{};
    });
}

platform::LResult CShareDWGblockDlg::OnWorkerDone(platform::WParam, platform::LParam id) {
    m_workers.Finish(id);
    return 0;
}

void CShareDWGblockDlg::OnTimer(unsigned id) {
    if (id == kAnimationTimer)
        Tick();
    else if (id == kFinishTimer)
        Finish();
}

// The bar shows the tick count, so it creeps to 20 % in ten seconds and waits there.
void CShareDWGblockDlg::Tick() {
    m_progress.SetPos(m_tick);
    m_tick = std::min(m_tick + 1, kMaxTick);
}

void CShareDWGblockDlg::OnAccepted(platform::LParam) {
    // The success shows no sooner than two seconds after the service took the share.
    SetTimer(kFinishTimer, 2000);
}

void CShareDWGblockDlg::Finish() {
    KillTimer(kAnimationTimer);
    KillTimer(kFinishTimer);
    m_progress.SetPos(95);
    platform::PostMessage(Handle(), kMsgShareProgress, kShareResult, 1);
}

void CShareDWGblockDlg::OnProgress(platform::LParam percent) {
    const std::uint64_t now = base::CurrentClock().NowMs();
    if (m_progressShown && now - m_lastProgressMs < kProgressGapMs)
        return;
    m_progressShown = true;
    m_lastProgressMs = now;
    m_progress.SetPos(std::clamp(int(percent), 20, 90));
}

void CShareDWGblockDlg::OnResult(platform::LParam shared) {
    if (shared != 0 && shared != 1)
        return;
    m_cancel.SetWindowText(u"关闭");
    if (shared == 1) {
        m_progress.SetPos(100);
        m_state = State::Shared;
        Invalidate(Units().Edges(0, 138, kWidth, 178));
    } else {
        // The bar holds where it stood until "重新分享" sets it going again.
        KillTimer(kAnimationTimer);
        m_state = State::Failed;
        m_share.SetWindowText(u"重新分享");
        m_share.Show();
    }
    Invalidate(Units().Edges(0, 188, kWidth, 228));
}

void CShareDWGblockDlg::OnKindPicked(platform::LParam) {
    m_chosenKind = m_kindList.GetLBText(m_kindList.GetCurSel());
    Invalidate(KindBox());
}

void CShareDWGblockDlg::OnLButtonDown(platform::Point point) {
    if (point.y < kDragPixels)
        m_drag.Begin(point);
    else if (m_state == State::Offered && KindBox().Contains(point))
        m_kindList.ShowDropDown();
}

void CShareDWGblockDlg::OnMouseMove(platform::Point point) {
    if (!m_drag.Move(point) && m_state == State::Offered)
        SetHover(KindBox().Contains(point));
}

void CShareDWGblockDlg::OnLButtonUp(platform::Point) {
    m_drag.End();
}

void CShareDWGblockDlg::OnMouseLeave() {
    SetHover(false);
}

void CShareDWGblockDlg::SetHover(bool hover) {
    if (hover == m_hover)
        return;
    m_hover = hover;
    if (hover)
        TrackMouseLeave();
    Invalidate(Units().Edges(70, 210, 177, 244));
}

void CShareDWGblockDlg::OnPaint(platform::Canvas& canvas) {
    const Rect client = ClientRect();
    canvas.FillRect(client, Rgb(255, 255, 255));
    canvas.FrameRect(client, Rgb(193, 193, 194));
    canvas.FillRect({1, 1, client.right - 1, 1 + Px(29)}, Rgb(242, 243, 245));
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(kText);
    canvas.DrawText(u"分享收藏", Units().Edges(8, 6, 104, 26),
                    TextFlags::SingleLine | TextFlags::VCenter | TextFlags::EndEllipsis);
    PaintInvitation(canvas);
    if (m_state == State::Offered)
        PaintKindBox(canvas);
    else
        PaintState(canvas);
}

void CShareDWGblockDlg::PaintInvitation(platform::Canvas& canvas) {
    if (m_state == State::Shared) {
        canvas.DrawText(u"感谢您的分享", Units().Edges(0, 138, kWidth, 178), kCentred);
        return;
    }
    canvas.DrawText(u"将收藏分享给Ostrevan", Units().Edges(0, 128, kWidth, 168), kCentred);
    canvas.DrawText(u"完善图库素材", Units().Edges(0, 148, kWidth, 188), kCentred);
}

void CShareDWGblockDlg::PaintKindBox(platform::Canvas& canvas) {
    canvas.DrawText(u"选择种类", Units().Edges(0, 180, kWidth, 220), kCentred);
    canvas.FrameRect(KindBox(), m_hover ? Rgb(41, 117, 230) : Rgb(153, 153, 153));
    const std::array<platform::Point, 3> triangle{
        platform::Point{Px(156), Px(224)}, {Px(166), Px(224)}, {Px(161), Px(229)}};
    canvas.Polygon(triangle, Rgb(136, 136, 136), Rgb(136, 136, 136));
    canvas.DrawText(m_chosenKind, Units().Edges(84, 214, 152, 238),
                    TextFlags::SingleLine | TextFlags::VCenter | TextFlags::EndEllipsis);
}

// The state line: the icon and the text are centred together, the text 18 units right of the
// icon's left edge.
void CShareDWGblockDlg::PaintState(platform::Canvas& canvas) {
    const Rect band = Units().Edges(0, 188, kWidth, 228);
    if (m_state == State::Sharing) {
        canvas.DrawText(u"正在分享", band, kCentred);
        return;
    }
    const bool shared = m_state == State::Shared;
    const std::u16string_view text = shared ? u"分享成功" : u"分享失败，请检查网络";
    const int textWidth = canvas.MeasureText(text).cx;
    const int left = (band.Width() - (Px(18) + textWidth)) / 2;
    const int icon = Px(14);
    const int middle = (band.top + band.bottom) / 2;
    ui::DrawSprite(canvas, ui::SpriteSheet(),
                   shared ? skin::SpriteId::Success : skin::SpriteId::Warning,
                   platform::RectOfSize({left, middle - icon / 2}, {icon, icon}));
    canvas.DrawText(text, {left + Px(18), band.top, left + Px(18) + textWidth + 1, band.bottom},
                    TextFlags::SingleLine | TextFlags::VCenter | TextFlags::NoClip);
}
