#pragma once

#include <string>

#include "ui/controls/CSkinButton.h"

// A gallery tile: the gallery's name and, in parentheses, its description, centred in a frame
// that is blue when the tile is selected; a selected tile carries a check badge in its top right
// corner. An enabled, unselected tile offers itself with "+ " before the name.
class CSelTypeclassButton : public CSkinButton {
public:
    void SetDescription(const std::u16string& description);
    const std::u16string& Description() const { return m_description; }
    // Repaints when the flag changes.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

protected:
    void OnPaint(platform::Canvas& canvas) override;

private:
    void PaintTexts(platform::Canvas& canvas, const platform::Rect& frame);

    std::u16string m_description;
    bool m_selected = false;
};
