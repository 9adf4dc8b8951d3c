#pragma once

#include <cstdint>

#include "platform/Window.h"

// A flat, rounded progress bar drawn by the program: a rounded background and, over it, a
// rounded bar from the left edge to the position's share of the upper bound.
class CProgressCtrlOwner : public platform::Window {
public:
    CProgressCtrlOwner() = default;
    ~CProgressCtrlOwner() override;

    // Stores pos and repaints at once when it lies within [lower, upper], answering 0; otherwise
    // changes nothing and answers -1.
    int SetPos(int pos);
    int GetPos() const { return m_pos; }

    // Plain settings that the owner sets after construction.
    std::int16_t m_lower = 0;
    std::int16_t m_upper = 100;
    platform::Color m_barColor = platform::Rgb(87, 153, 245);
    platform::Color m_backColor = platform::Rgb(82, 82, 82);
    platform::Color m_borderColor = platform::Rgb(104, 104, 104);

protected:
    void OnPaint(platform::Canvas& canvas) override;

private:
    std::int16_t m_pos = 0;
};
