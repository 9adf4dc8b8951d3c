#include "ui/main/FramePainter.h"

#include "app/Scale.h"
#include "app/SharedResources.h"
#include "platform/Canvas.h"
#include "ui/main/MainColors.h"

namespace ui {
namespace {

// A rectangle given in layout units, each coordinate scaled on its own.
platform::Rect Units(int left, int top, int right, int bottom) {
    return {app::Px(left), app::Px(top), app::Px(right), app::Px(bottom)};
}

} // namespace

int BarHeight() { return app::Px(29); }

void PaintFrameAndTitle(platform::Canvas& canvas, platform::Size client) {
    using platform::TextFlags;
    const int cw = client.cx;
    const int ch = client.cy;

    canvas.FillRect({0, 0, cw, ch}, colors::kWhite);
    canvas.FrameRect({0, 0, cw, ch}, colors::kFrameGrey, 1);

    const int bar = BarHeight();
    canvas.FillRect({1, 1, cw - 1, 1 + bar}, colors::kBarFill);
    canvas.FillRect({1, ch - bar - 1, cw - 1, ch - 1}, colors::kBarFill);

    const TextFlags titleFlags = TextFlags::SingleLine | TextFlags::VCenter;
    canvas.SetFont(app::FontNormal());
    canvas.SetTextColor(colors::kDarkText);
    canvas.DrawText(u"Velmora", Units(11, 0, 100, 30), titleFlags);
    canvas.SetTextColor(colors::kTitleHint);
    // The hint may run past its rectangle: nothing else stands in the title bar before the
    // title buttons, and a clipped hint would lose its closing bracket.
    canvas.DrawText(u"（快捷开关：Ctrl+Tab）", Units(75, 0, 210, 30), titleFlags | TextFlags::NoClip);

    canvas.Line({app::Px(722), app::Px(9)}, {app::Px(722), app::Px(21)}, colors::kFrameGrey, 1);
}

} // namespace ui
