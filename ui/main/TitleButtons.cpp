#include "ui/main/TitleButtons.h"

#include "host/HostConcerns.h"
#include "host/HostSession.h"
#include "ui/main/MainIds.h"

namespace {

constexpr int kCloseKind = 3;
constexpr int kTitleButtonKind = 11;
// The host's code for the statistics page.
constexpr std::uint32_t kHostStatistics = 16;

void CreateButton(CSkinButton& button, platform::Window& parent, const char16_t* label,
                  const platform::Rect& place, unsigned id, int kind, platform::Rect sprite) {
    button.Create(label, place, &parent, id);
    button.SetKind(kind);
    button.SetSprite(sprite);
}

} // namespace

void TitleButtons::Create(platform::Window& parent, const ui::MainLayout& layout,
                          platform::ToolTip& tips, host::WindowVisibility& visibility,
                          host::SessionPersistence& persistence,
                          std::function<host::HostSession*()> host) {
    m_visibility = &visibility;
    m_persistence = &persistence;
    m_host = std::move(host);
    CreateButton(m_close, parent, u"", layout.closeButton, ui::ids::kClose, kCloseKind,
                 {160, 88, 176, 104});
    CreateButton(m_message, parent, u"留言", layout.messageButton, ui::ids::kMessage,
                 kTitleButtonKind, {64, 88, 80, 104});
    CreateButton(m_statistics, parent, u"统计", layout.statisticsButton, ui::ids::kStatistics,
                 kTitleButtonKind, {288, 88, 304, 104});
    for (CSkinButton* button : {&m_close, &m_message, &m_statistics})
        tips.AddTool(*button, u"");
}

void TitleButtons::OnClose() {
    m_visibility->HideWindow();
    host::HostSession* session = m_host();
    if (session && session->HostWindow() != 0) {
        m_persistence->SaveRecentlyUsed();
        m_persistence->SaveAdvertisementState();
    }
}

void TitleButtons::OnMessage() {
    if (host::HostSession* session = m_host())
        session->RequestFeedback();
}

void TitleButtons::OnStatistics() {
    if (host::HostSession* session = m_host())
        session->PostToHost(kHostStatistics);
}
