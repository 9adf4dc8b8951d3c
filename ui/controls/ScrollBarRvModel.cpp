#include "ui/controls/ScrollBarRvModel.h"

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {
constexpr int kArrowUnits = 20;
constexpr int kMinBarUnits = 56;
constexpr int kMinThumbUnits = 10;
constexpr int kLineStep = 15;
} // namespace

int ScrollBarRvModel::Units(int units) const {
    return static_cast<int>(m_scale * static_cast<float>(units));
}

void ScrollBarRvModel::SetSize(int length, int thickness) {
    m_length = std::max(length, 0);
    m_thickness = std::max(thickness, 0);
}

int ScrollBarRvModel::ArrowLength() const {
    return Units(kArrowUnits);
}

int ScrollBarRvModel::ThumbLength() const {
    if (m_length < Units(kMinBarUnits))
        return 0;
    int range = m_range.max - m_range.min;
    // A range shorter than the page counts the page in, so the thumb never outgrows the track.
    if (range < m_range.page)
        range += m_range.page;
    if (range <= 0)
        return 0;
    std::int64_t length =
        std::int64_t(m_length - 2 * ArrowLength()) * std::max(m_range.page, 0) / range;
    return std::max(int(length), Units(kMinThumbUnits));
}

int ScrollBarRvModel::ThumbStart() const {
    int range = m_range.max - m_range.min;
    int free = m_length - ThumbLength() - 2 * ArrowLength();
    if (range <= 0)
        return ArrowLength();
    return ArrowLength() + int(std::int64_t(free) * (m_range.pos - m_range.min) / range);
}

platform::Rect ScrollBarRvModel::ThumbRect() const {
    int length = ThumbLength();
    if (length <= 0)
        return {};
    int start = ThumbStart();
    return {0, start, m_thickness, start + length};
}

ScrollBarPart ScrollBarRvModel::HitTest(int along) const {
    if (along < 0 || along >= m_length)
        return ScrollBarPart::None;
    if (along < ArrowLength())
        return ScrollBarPart::FirstArrow;
    if (along >= m_length - ArrowLength())
        return ScrollBarPart::SecondArrow;
    int length = ThumbLength();
    int start = ThumbStart();
    if (length > 0 && along >= start && along < start + length)
        return ScrollBarPart::Thumb;
    return along < start ? ScrollBarPart::TrackBefore : ScrollBarPart::TrackAfter;
}

bool ScrollBarRvModel::LineUp() {
    if (m_range.pos <= m_range.min)
        return false;
    m_range.pos -= kLineStep;
    return true;
}

bool ScrollBarRvModel::LineDown() {
    if (m_range.pos >= m_range.max)
        return false;
    m_range.pos += kLineStep;
    return true;
}

bool ScrollBarRvModel::PageUp() {
    if (m_range.pos <= m_range.min)
        return false;
    m_range.pos = std::max(m_range.min, m_range.pos + 1 - m_range.page);
    return true;
}

bool ScrollBarRvModel::PageDown() {
    if (m_range.pos >= m_range.max)
        return false;
    m_range.pos = std::min(m_range.max, m_range.pos + m_range.page - 1);
    return true;
}

int ScrollBarRvModel::PosFromPointer(int along) const {
    int length = ThumbLength();
    int free = m_length - length - 2 * ArrowLength();
    if (free <= 0)
        return m_range.min;
    std::int64_t offset = along - length / 2 - ArrowLength();
    std::int64_t pos = m_range.min + std::int64_t(m_range.max - m_range.min) * offset / free;
    return int(std::clamp<std::int64_t>(pos, m_range.min, m_range.max));
}

} // namespace ui
