#include "ui/controls/CPopTipDlg.h"
#include "ui/controls/ButtonLook.h"

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "ui/controls/PopTipLayout.h"
#include "ui/controls/SharedResources.h"

namespace {

using platform::Rgb;
using platform::TextFlags;

ui::PopTipLayout Layout(bool showButtons, bool twoButtons, bool twoLines) {
    return ui::LayOutPopTip({showButtons, twoButtons, twoLines}, base::ScaleFactor());
}

} // namespace

CPopTipDlg::CPopTipDlg() : platform::Dialog(platform::WindowStyle::Popup) {}

CPopTipDlg::~CPopTipDlg() {
    Destroy();
}

void CPopTipDlg::Setup(std::u16string title, bool showButtons, bool twoButtons,
                       std::u16string line1, std::u16string line2, std::u16string button1Text,
                       std::u16string button2Text) {
    m_title = std::move(title);
    m_showButtons = showButtons;
    m_twoButtons = twoButtons;
    m_line1 = std::move(line1);
    m_line2 = std::move(line2);
    m_button1Text = std::move(button1Text);
    m_button2Text = std::move(button2Text);
    m_twoLines = !m_line2.empty();
}

const platform::MessageTable<CPopTipDlg>& CPopTipDlg::Messages() {
    static const auto table = platform::MessageTable<CPopTipDlg>()
                                  .OnCommand(kFirstButton, &CPopTipDlg::OnFirstButton)
                                  .OnCommand(kSecondButton, &CPopTipDlg::OnSecondButton)
                                  .OnCommand(kCloseBox, &CPopTipDlg::OnSecondButton);
    return table;
}

bool CPopTipDlg::OnInitDialog() {
    ui::PopTipLayout layout = Layout(m_showButtons, m_twoButtons, m_twoLines);
    MoveWindow({0, 0, layout.window.cx, layout.window.cy});
    SetWindowText(m_title);
    m_close.Create(u"", layout.closeBox, this, kCloseBox);
    m_close.SetKind(ui::kCloseBoxKind);
    m_close.SetSprite(ui::kCloseBoxSprite);
    // Buttons that are not shown exist without label and size, so nothing can press them.
    m_first.Create(m_showButtons ? m_button1Text : u"", layout.firstButton, this, kFirstButton);
    m_first.SetKind(ui::kAcceptKind);
    m_second.Create(m_showButtons && m_twoButtons ? m_button2Text : u"", layout.secondButton, this,
                    kSecondButton);
    m_second.SetKind(ui::kDeclineKind);
    if (!m_showButtons || !m_twoButtons)
        m_second.Hide();
    if (!m_showButtons)
        m_first.Hide();
    return true;
}

void CPopTipDlg::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    ui::PopTipLayout layout = Layout(m_showButtons, m_twoButtons, m_twoLines);
    canvas.FillRect(client, Rgb(255, 255, 255));
    canvas.FrameRect(client, Rgb(136, 136, 136));
    canvas.FillRect(layout.titleStrip, Rgb(242, 243, 245));
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(Rgb(51, 51, 51));
    canvas.DrawText(m_title, layout.title,
                    TextFlags::SingleLine | TextFlags::VCenter | TextFlags::EndEllipsis);
    TextFlags centred =
        TextFlags::SingleLine | TextFlags::Center | TextFlags::VCenter | TextFlags::EndEllipsis;
    canvas.DrawText(m_line1, layout.line1, centred);
    if (m_twoLines)
        canvas.DrawText(m_line2, layout.line2, centred);
}

int CPopTipDlg::Notice(platform::Window* owner, std::u16string title, std::u16string line1,
                       std::u16string line2) {
    CPopTipDlg tip;
    tip.Setup(std::move(title), true, false, std::move(line1), std::move(line2), u"确定", u"");
    return tip.DoModal(owner);
}

int CPopTipDlg::Ask(platform::Window* owner, std::u16string title, std::u16string line1,
                    std::u16string line2, std::u16string button1, std::u16string button2) {
    CPopTipDlg tip;
    tip.Setup(std::move(title), true, true, std::move(line1), std::move(line2), std::move(button1),
              std::move(button2));
    return tip.DoModal(owner);
}
