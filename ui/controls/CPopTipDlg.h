#pragma once

#include <string>

#include "platform/Dialog.h"
#include "platform/MessageTable.h"
#include "ui/controls/CSkinButton.h"

// The system's own message box: a white pop-up with a grey title strip, one or two centred lines,
// up to two buttons and a close box. DoModal answers 1 for the first button or Enter, 2 for the
// second button, the close box or Escape.
class CPopTipDlg : public platform::Dialog {
public:
    enum : unsigned { kFirstButton = 1000, kSecondButton = 1001, kCloseBox = 1002 };

    CPopTipDlg();
    ~CPopTipDlg() override;

    // What the pop-up shows; a second line only when line2 is not empty. Without showButtons
    // only the close box (or a key) ends it.
    void Setup(std::u16string title, bool showButtons, bool twoButtons, std::u16string line1,
               std::u16string line2, std::u16string button1Text, std::u16string button2Text);

    // A notice with the single button "确定", run over owner; its result.
    static int Notice(platform::Window* owner, std::u16string title, std::u16string line1,
                      std::u16string line2 = {});
    // A question with two buttons, run over owner: 1 for the first, 2 otherwise.
    static int Ask(platform::Window* owner, std::u16string title, std::u16string line1,
                   std::u16string line2, std::u16string button1, std::u16string button2);

    VELMORA_MESSAGE_TABLE(CPopTipDlg, platform::Dialog);

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::Canvas& canvas) override;

private:
    void OnFirstButton() { EndDialog(1); }
    void OnSecondButton() { EndDialog(2); }

    std::u16string m_title;
    bool m_showButtons = true;
    bool m_twoButtons = false;
    bool m_twoLines = false;
    std::u16string m_line1;
    std::u16string m_line2;
    std::u16string m_button1Text;
    std::u16string m_button2Text;
    CSkinButton m_first;
    CSkinButton m_second;
    CSkinButton m_close;
};
