#include "ui/controls/CProgressCtrlOwner.h"

#include "platform/Canvas.h"

CProgressCtrlOwner::~CProgressCtrlOwner() {
    Destroy();
}

int CProgressCtrlOwner::SetPos(int pos) {
    if (pos < m_lower || pos > m_upper)
        return -1;
    m_pos = std::int16_t(pos);
    Update();
    return 0;
}

void CProgressCtrlOwner::OnPaint(platform::Canvas& canvas) {
    platform::Rect client = ClientRect();
    const platform::Size corner{7, 7};
    canvas.FillRect(client, platform::Rgb(255, 255, 255));
    canvas.RoundRect(client, corner, m_backColor, m_borderColor);
    if (m_upper <= 0 || m_pos <= 0)
        return;
    int width = client.Width() * m_pos / m_upper;
    canvas.RoundRect({client.left, client.top, client.left + width, client.bottom}, corner,
                     m_barColor, m_borderColor);
}
