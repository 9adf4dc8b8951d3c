#pragma once

#include <array>

#include "platform/Geometry.h"

namespace ui {

// The pixel rectangles of the collect and move dialogs at a layout scale. The folder box follows
// the header text, so it moves with that text's measured width.
struct CollectDlgLayout {
    platform::Size window;
    platform::Rect titleStrip;
    platform::Rect title;
    int dragBandBottom = 0; // a press above this row moves the window
    platform::Rect thumbnail;
    platform::Rect nameLabel;
    platform::Rect nameFrame;
    platform::Rect nameField; // the edit box, inside the name frame
    platform::Rect header;
    platform::Rect folderBox;
    platform::Rect folderText;               // the chosen folder's name inside the box
    std::array<platform::Point, 3> triangle; // pointing down, near the box's right end
    platform::Rect okButton;
    platform::Rect cancelButton;
    platform::Rect closeBox;
};

// headerWidth is the header text's estimated width in pixels at this scale; the folder box
// follows it, and never reaches past the name frame's right edge.
CollectDlgLayout LayOutCollectDlg(float scale, int headerWidth);

} // namespace ui
