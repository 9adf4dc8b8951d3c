#pragma once

#include "base/Scale.h"
#include "platform/Geometry.h"

namespace ui {

// Layout units at one scale turned into pixels: each number by base::ScaledUnits, a rectangle
// from its edges or from its corner and size.
struct LayoutUnits {
    float scale;
    int operator()(int units) const { return base::ScaledUnits(scale, float(units)); }
    platform::Rect At(int x, int y, int w, int h) const {
        const int left = (*this)(x), top = (*this)(y);
        return {left, top, left + (*this)(w), top + (*this)(h)};
    }
    platform::Rect Edges(int left, int top, int right, int bottom) const {
        return {(*this)(left), (*this)(top), (*this)(right), (*this)(bottom)};
    }
};

} // namespace ui
