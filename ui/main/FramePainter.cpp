#include "ui/main/FramePainter.h"

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "ui/controls/Colors.h"
#include "ui/controls/SharedResources.h"

namespace ui {
namespace {

// A rectangle given in layout units, each coordinate scaled on its own.
platform::Rect Units(int left, int top, int right, int bottom) {
    return {base::Px(left), base::Px(top), base::Px(right), base::Px(bottom)};
}

} // namespace

int BarHeight() {
    return base::Px(29);
}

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
    canvas.SetFont(ui::FontNormal());
    canvas.SetTextColor(colors::kDarkText);
    canvas.DrawText(u"Velmora", Units(11, 0, 100, 30), titleFlags);
    canvas.SetTextColor(colors::kTitleHint);
    // The hint may run past its rectangle: nothing else stands in the title bar before the
    // title buttons, and a clipped hint would lose its closing bracket.
    canvas.DrawText(u"（快捷开关：Ctrl+Tab）", Units(75, 0, 210, 30),
                    titleFlags | TextFlags::NoClip);

    canvas.Line({base::Px(722), base::Px(9)}, {base::Px(722), base::Px(21)}, colors::kFrameGrey, 1);
}

} // namespace ui
