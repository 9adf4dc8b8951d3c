#include "ui/main/CQuorvantelDlg.h"

#include <cstdio>

#include "app/Folders.h"
#include "app/Scale.h"
#include "app/SharedResources.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/hostlink/CreateHostLink.h"
#include "ui/controls/CDomodalDlg.h"
#include "ui/main/FramePainter.h"
#include "xml/TextCodec.h"

namespace {

constexpr int kWidthUnits = 755;
constexpr int kHeightUnits = 454;
constexpr char16_t kTitle[] = u"Velmora-企业版";
// One-shot: redraws the strip along the right edge after the host showed the window.
constexpr unsigned kTimerRightEdge = hostlink::HostSession::kEdgeRedrawTimerId;
constexpr int kRightEdgeUnits = 35;

// A fingerprint of the user token for diagnostics: it tells two tokens apart without the token
// itself ever reaching a log.
std::string TokenFingerprint(const std::u16string& token) {
    std::uint32_t hash = 2166136261u;
    for (char byte : xml::Utf16ToUtf8(token)) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

} // namespace

CQuorvantelDlg::CQuorvantelDlg()
    : platform::Dialog(platform::WindowStyle::Popup | platform::WindowStyle::Topmost |
                       platform::WindowStyle::AppWindow) {}

CQuorvantelDlg::~CQuorvantelDlg() {
    if (m_link)
        m_link->Listen(Handle(), nullptr);
}

const platform::MessageTable<CQuorvantelDlg>& CQuorvantelDlg::Messages() {
    static const auto table = platform::MessageTable<CQuorvantelDlg>();
    return table;
}

void CQuorvantelDlg::SetLaunchFields(const app::LaunchCommand& command) { m_launch = command; }

bool CQuorvantelDlg::OnInitDialog() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    app::ComputeScale(screen.cx, screen.cy);
    LoadSkin();
    PlaceCentredOnDesktop();
    SetWindowText(kTitle);
    StartHostLink();
    platform::DebugOutput("main window ready, handle " + std::to_string(Handle()) + ", scale " +
                          std::to_string(app::ScaleFactor()) + ", data folder " +
                          app::DataFolder().string());
    return true;
}

void CQuorvantelDlg::LoadSkin() {
    // A missing skin image leaves the window without its background or icons; it still works.
    const std::filesystem::path skin = app::ModuleFolder() / "QuorvantelSkin";
    const std::string& suffix = app::CurrentScale().suffix;
    platform::Image background;
    if (background.Load(skin / ("main" + suffix + ".png"))) {
        m_background.Create(background.Size());
        platform::Canvas surface(m_background);
        surface.DrawImage(background, {0, 0, background.Width(), background.Height()});
    }
    m_sprites.Load(skin / ("images" + suffix + ".png"));
}

void CQuorvantelDlg::PlaceCentredOnDesktop() {
    platform::Size screen = platform::Application::PrimaryScreenSize();
    int width = app::Px(kWidthUnits);
    int height = app::Px(kHeightUnits);
    int left = (screen.cx - width) / 2;
    int top = (screen.cy - height) / 2;
    MoveWindow({left, top, left + width, top + height});
    SetTopmost(true);
}

void CQuorvantelDlg::StartHostLink() {
    m_link = hostlink::CreateHostLink();
    hostlink::HostSessionOwner& owner = *this;
    m_host = std::make_unique<hostlink::HostSession>(*m_link, owner, Handle());
    m_host->SetHostWindow(m_launch.hostWindow);
    m_host->SetInsertMode(m_launch.insertMode);
    m_link->Listen(Handle(), this);
}

void CQuorvantelDlg::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    ui::PaintFrameAndTitle(canvas, {client.Width(), client.Height()});
}

void CQuorvantelDlg::OnTimer(unsigned id) {
    if (id == kTimerRightEdge) {
        KillTimer(id);
        platform::Rect client = ClientRect();
        Invalidate({client.right - app::Px(kRightEdgeUnits), 0, client.right, client.bottom});
    }
}

void CQuorvantelDlg::OnShowWindow(bool shown) {
    platform::DebugOutput(shown ? "main window shown" : "main window hidden");
}

void CQuorvantelDlg::OnKeyDown(int key, platform::Modifiers modifiers) {
    // Ctrl+Tab hides the window; the host shows it again. The process keeps running.
    if (key == platform::kKeyTab && platform::HasModifier(modifiers, platform::Modifiers::Control))
        platform::Dialog::Hide();
}

void CQuorvantelDlg::OnClose() {
    if (m_host)
        m_host->SetInsertMode(u"");
    SaveRecentlyUsed();
    EndDialog(platform::kIdCancel);
}

void CQuorvantelDlg::OnHostMessage(std::uint32_t msg, std::uint32_t wparam,
                                   std::uint32_t lparam) {
    m_host->OnHostMessage(msg, wparam, lparam);
    ReportUser();
}

std::uint32_t CQuorvantelDlg::OnCopyData(std::uint32_t dataWord, std::u16string text,
                                         platform::WindowHandle sender) {
    std::uint32_t reply = m_host->OnCopyData(dataWord, std::move(text), sender);
    ReportUser();
    return reply;
}

void CQuorvantelDlg::ReportUser() const {
    platform::DebugOutput("host window " + std::to_string(m_host->HostWindow()) + ", user id " +
                          std::to_string(m_host->UserId()) + ", token fingerprint " +
                          TokenFingerprint(m_host->UserToken()));
}

void CQuorvantelDlg::ShowAndRaise(hostlink::Topmost topmost) {
    SetTopmost(topmost == hostlink::Topmost::Yes);
    Show();
    BringToTop();
}

void CQuorvantelDlg::SaveRecentlyUsed() {
    // The recently used list is kept by its own model, which the main window does not hold yet;
    // there is nothing to write until it does.
}

void CQuorvantelDlg::SaveAdvertisementState() {
    // Likewise for the advertisement feed.
}

void CQuorvantelDlg::Quit() { EndDialog(platform::kIdCancel); }

void CQuorvantelDlg::LeaveSearchTab(hostlink::SearchLeave) {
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

bool CQuorvantelDlg::IsFavoritesRowShown() const { return m_selectedRow == kRowFavorites; }

void CQuorvantelDlg::OpenFavoritesFromHost(const std::u16string&) {
    platform::DebugOutput("host asks to open the favorites");
}

void CQuorvantelDlg::OpenFavoritesPathFromHost(const std::u16string& path) {
    platform::DebugOutput(u"host asks to open the favorites folder " + path);
}

void CQuorvantelDlg::OpenGalleryFromHost(const std::u16string& name) {
    platform::DebugOutput(u"host asks to open the gallery " + name);
}

void CQuorvantelDlg::SearchFromHost(const std::u16string& text) {
    platform::DebugOutput(u"host asks to search for " + text);
}

std::filesystem::path CQuorvantelDlg::DataFolder() const { return app::DataFolder(); }

void CQuorvantelDlg::HideForHostWait() {
    Hide();
    Enable(false);
}

void CQuorvantelDlg::RunHostWait() {
    CDomodalDlg wait;
    m_hostWait = &wait;
    wait.DoModal(this);
    m_hostWait = nullptr;
}

void CQuorvantelDlg::EndHostWait() {
    if (m_hostWait)
        m_hostWait->EndDialog(platform::kIdOk);
}

void CQuorvantelDlg::ShowAfterHostWait() {
    Show();
    Enable(true);
}
