#pragma once

#include "platform/Dialog.h"

// The invisible modal wait that keeps the user interface waiting while the host answers a
// request (sign-in, feedback). It shows nothing and swallows Enter; whoever watches the host's
// answer ends it with EndDialog.
class CDomodalDlg : public platform::Dialog {
public:
    CDomodalDlg()
        : platform::Dialog(platform::WindowStyle::Popup | platform::WindowStyle::Invisible) {}

protected:
    void OnOK() override {}
};
