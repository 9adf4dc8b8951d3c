#include "ui/main/CQuorvantelDlg.h"

#include <filesystem>
#include <system_error>

#include "base/DataFolders.h"
#include "base/Diagnostics.h"
#include "base/Scale.h"
#include "host/HostSession.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Timers.h"
#include "platform/x11/CreateHostLink.h"
#include "ui/controls/SharedResources.h"
#include "ui/main/FramePainter.h"
#include "ui/main/HostBridge.h"
#include "ui/main/MainLayout.h"
#include "ui/skin/SkinFiles.h"

namespace {

constexpr char16_t kTitle[] = u"Velmora-企业版";
// One-shot: redraws the strip along the right edge after the host showed the window.
constexpr unsigned kTimerRightEdge = 1007;
constexpr unsigned kRightEdgeDelayMs = 400;
constexpr int kRightEdgeUnits = 35;

} // namespace

CQuorvantelDlg::CQuorvantelDlg()
    : platform::Dialog(platform::WindowStyle::Popup | platform::WindowStyle::Topmost |
                       platform::WindowStyle::AppWindow) {}

CQuorvantelDlg::~CQuorvantelDlg() = default;

host::HostSession* CQuorvantelDlg::Host() {
    return m_hostBridge ? m_hostBridge->Session() : nullptr;
}

void CQuorvantelDlg::SetLaunchFields(const host::LaunchCommand& command) {
    m_launch = command;
}

bool CQuorvantelDlg::OnInitDialog() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    ui::ComputeScale(screen.cx, screen.cy);
    LoadSkin();
    PlaceCentredOnDesktop();
    SetWindowText(kTitle);
    m_hostBridge = std::make_unique<HostBridge>(*this);
    m_hostBridge->Start(x11::CreateHostLink(), platform::Timers());
    base::DebugOutput("main window ready, handle " + std::to_string(Handle()) + ", scale " +
                      std::to_string(base::ScaleFactor()) + ", data folder " +
                      base::DataFolder().string());
    return true;
}

void CQuorvantelDlg::LoadSkin() {
    // A missing skin image leaves the window without its background or icons; it still works.
    const std::filesystem::path folder = base::ModuleFolder() / skin::kSkinFolderName;
    const std::string& suffix = base::CurrentScale().suffix;
    platform::Image background;
    if (background.Load(folder / skin::BackgroundFileName(suffix))) {
        m_background.Create(background.Size());
        platform::Canvas surface(m_background);
        surface.DrawImage(background, {0, 0, background.Width(), background.Height()});
    }
}

void CQuorvantelDlg::PlaceCentredOnDesktop() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    const ui::MainLayout layout = ui::ComputeMainLayout(base::ScaleFactor());
    int width = layout.clientWidth;
    int height = layout.clientHeight;
    int left = (screen.cx - width) / 2;
    int top = (screen.cy - height) / 2;
    MoveWindow({left, top, left + width, top + height});
    SetTopmost(true);
}

void CQuorvantelDlg::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    ui::PaintFrameAndTitle(canvas, {client.Width(), client.Height()});
}

void CQuorvantelDlg::OnTimer(unsigned id) {
    if (id == kTimerRightEdge) {
        KillTimer(id);
        platform::Rect client = ClientRect();
        Invalidate({client.right - base::Px(kRightEdgeUnits), 0, client.right, client.bottom});
    }
}

void CQuorvantelDlg::OnShowWindow(bool shown) {
    base::DebugOutput(shown ? "main window shown" : "main window hidden");
}

void CQuorvantelDlg::OnKeyDown(int key, platform::Modifiers modifiers) {
    // Ctrl+Tab hides the window; the host shows it again. The process keeps running.
    if (key == platform::kKeyTab && platform::HasModifier(modifiers, platform::Modifiers::Control))
        platform::Dialog::Hide();
}

void CQuorvantelDlg::OnClose() {
    if (host::HostSession* session = Host())
        session->SetInsertMode(u"");
    SaveRecentlyUsed();
    EndDialog(platform::kIdCancel);
}

void CQuorvantelDlg::ShowAndRaise(bool topmost) {
    SetTopmost(topmost);
    Show();
    BringToTop();
}

void CQuorvantelDlg::RedrawEdgeLater() {
    SetTimer(kTimerRightEdge, kRightEdgeDelayMs);
}

void CQuorvantelDlg::SaveRecentlyUsed() {
    // The recently used list is kept by its own model, which the main window does not hold yet;
    // there is nothing to write until it does.
}

void CQuorvantelDlg::SaveAdvertisementState() {
    // Likewise for the advertisement feed.
}

void CQuorvantelDlg::DeleteSearchCache() {
    std::error_code error;
    std::filesystem::remove_all(base::DataFolder() / "search", error);
}

void CQuorvantelDlg::LeaveSearchTab() {
    if (m_viewState == kViewSearch)
        m_viewState = kViewRecentlyUsed;
}

void CQuorvantelDlg::SelectFavoritesRow() {
    m_selectedRow = kRowFavorites;
    m_viewState = kViewFavorites;
    Invalidate();
}

void CQuorvantelDlg::SelectRecentlyUsedRow() {
    m_selectedRow = kRowRecentlyUsed;
    m_viewState = kViewRecentlyUsed;
    Invalidate();
}
