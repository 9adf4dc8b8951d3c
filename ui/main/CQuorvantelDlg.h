#pragma once

#include <cstdint>
#include <string>

#include "app/LaunchCommand.h"
#include "platform/Dialog.h"
#include "platform/Image.h"
#include "platform/MessageTable.h"

// The one top-level window of the system: a frameless, topmost, skinned dialog that owns every
// model object and is the only thread that changes them.
class CQuorvantelDlg : public platform::Dialog {
public:
    CQuorvantelDlg();
    ~CQuorvantelDlg() override;

    // The launch fields; written by start-up before the window runs.
    void SetLaunchFields(const app::LaunchCommand& command);
    const app::LaunchCommand& LaunchFields() const { return m_launch; }

    VELMORA_MESSAGE_TABLE(CQuorvantelDlg, platform::Dialog);

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::Canvas& canvas) override;

private:
    void LoadSkin();
    void PlaceCentredOnDesktop();

    app::LaunchCommand m_launch;
    platform::Image m_background;  // the skin background, drawn once into its own surface
    platform::Image m_sprites;     // the sprite sheet of every icon
};
