#include "ui/main/CQuorvantelDlg.h"

#include "app/Folders.h"
#include "app/Scale.h"
#include "app/SharedResources.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "ui/main/FramePainter.h"

namespace {

constexpr int kWidthUnits = 755;
constexpr int kHeightUnits = 454;
constexpr char16_t kTitle[] = u"Velmora-企业版";

} // namespace

CQuorvantelDlg::CQuorvantelDlg()
    : platform::Dialog(platform::WindowStyle::Popup | platform::WindowStyle::Topmost |
                       platform::WindowStyle::AppWindow) {}

CQuorvantelDlg::~CQuorvantelDlg() = default;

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

void CQuorvantelDlg::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    ui::PaintFrameAndTitle(canvas, {client.Width(), client.Height()});
}
