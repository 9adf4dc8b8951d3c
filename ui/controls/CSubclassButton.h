#pragma once

#include "ui/controls/CSkinButton.h"

// A category tab of the main window: shows the part of its label after the first "..", bold and
// blue while active or hovered, with a bar along its bottom while active. A double click asks the
// parent to rename the tab's folder, a right press to open its menu; lparam is the tab's id.
class CSubclassButton : public CSkinButton {
protected:
    void OnPaint(platform::Canvas& canvas) override;
    void OnLButtonDblClk(platform::Point point) override;
    void OnRButtonDown(platform::Point point) override;
};
