#include "ui/controls/SearchRowPainter.h"

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/PictureImage.h"
#include "preview/Thumbnail.h"
#include "ui/controls/Colors.h"
#include "ui/controls/MarkedTextDraw.h"
#include "ui/controls/SearchRowModel.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"

namespace ui {
namespace {

using platform::Canvas;
using platform::Color;
using platform::Rect;
using platform::TextFlags;

using namespace colors;

struct ButtonColours {
    Color outline;
    Color fill;
    Color text;
};
constexpr ButtonColours kButton{kGreyText, kBarFill, kDarkText};
constexpr ButtonColours kHoveredButton{kAccentBlue, kHoverFill, kAccentBlue};

constexpr TextFlags kLine = TextFlags::SingleLine | TextFlags::VCenter;

// The thumbnail cell of a result without a preview of its own. It is the same for every such row,
// so it is composed once per cell size.
const platform::Image& DefaultCell(platform::Size size) {
    static platform::Size madeFor;
    static platform::Image cell;
    if (cell.IsNull() || madeFor != size) {
        const preview::Picture placeholder = platform::PictureFromImage(PlaceholderBitmap());
        cell = platform::ImageFromPicture(preview::ComposeThumbnail(
            placeholder.IsEmpty() ? nullptr : &placeholder, size.cx, size.cy, base::ScaleFactor()));
        madeFor = size;
    }
    return cell;
}

void PaintThumbnail(Canvas& canvas, const Rect& cell, const preview::Picture* thumbnail) {
    const platform::Size size{cell.Width(), cell.Height()};
    if (!thumbnail || thumbnail->IsEmpty()) {
        canvas.DrawImage(DefaultCell(size), cell);
        return;
    }
    // A positive height gives the grey frame of cells outside the thumbnail list.
    const platform::Image composed = platform::ImageFromPicture(
        preview::ComposeThumbnail(thumbnail, size.cx, size.cy, base::ScaleFactor()));
    canvas.DrawImage(composed, cell);
}

void PaintButton(Canvas& canvas, const Rect& rect, std::u16string_view text, bool hovered) {
    const ButtonColours& colours = hovered ? kHoveredButton : kButton;
    canvas.FillRect(rect, colours.fill);
    canvas.FrameRect(rect, colours.outline);
    canvas.SetTextColor(colours.text);
    canvas.DrawText(text, rect, kLine | TextFlags::Center);
}

void PaintProgress(Canvas& canvas, const Rect& bar, const SearchRowLayout& l, int percent) {
    canvas.RoundRect(bar, l.progressCorner, kProgressTrack, kProgressTrack);
    const int filled = ProgressFillWidth(bar.Width(), percent, l.progressMinimum);
    canvas.RoundRect({bar.left, bar.top, bar.left + filled, bar.bottom}, l.progressCorner,
                     kAccentBlue, kAccentBlue);
}

// "正在下载" starts at the left of its place; with a font wider than the place allows it moves
// left instead, so that it ends where its place ends, before the progress bar, and shows whole.
void PaintDownloadText(Canvas& canvas, Rect place) {
    constexpr std::u16string_view kText = u"正在下载";
    const int width = canvas.MeasureText(kText).cx;
    if (width > place.Width())
        place.left = place.right - width;
    canvas.SetTextColor(kDarkText);
    canvas.DrawText(kText, place, kLine);
}

void PaintRightSide(Canvas& canvas, const Rect& row, const SearchRowLayout& l,
                    const SearchRowLook& look) {
    auto at = [&row](const Rect& r) { return r.Offset(row.left, row.top); };
    switch (RightSideFor(look.status, look.prefetch)) {
    case SearchRowRight::CollectAndUse:
        PaintButton(canvas, at(l.firstButton), u"收藏", look.hoverButton == 1);
        PaintButton(canvas, at(l.secondButton), u"使用", look.hoverButton == 2);
        break;
    case SearchRowRight::UseOnly:
        PaintButton(canvas, at(l.secondButton), u"使用", look.hoverButton == 2);
        break;
    case SearchRowRight::PrefetchUse:
        PaintButton(canvas, at(l.prefetchUse), u"使用", look.hoverButton == 2);
        break;
    case SearchRowRight::Downloading:
        PaintDownloadText(canvas, at(l.downloadText));
        PaintProgress(canvas, at(l.progressBar), l, look.progress);
        break;
    case SearchRowRight::Failed:
        DrawSprite(canvas, look.sprites ? *look.sprites : SpriteSheet(), skin::SpriteId::Warning,
                   at(l.warning));
        canvas.SetTextColor(kDarkText);
        canvas.DrawText(u"下载失败，检查网络", at(l.failureText), kLine);
        break;
    case SearchRowRight::Nothing:
        break;
    }
}

} // namespace

void PaintSearchRow(Canvas& canvas, const Rect& row, const SearchRowLook& look) {
    const SearchRowLayout l = LayOutSearchRow(base::ScaleFactor());
    auto at = [&row](const Rect& r) { return r.Offset(row.left, row.top); };
    canvas.FillRect(
        {row.left + l.selectionInset, row.top, row.right - l.selectionInset, row.bottom},
        look.selected ? kBarFill : kWhite);
    PaintThumbnail(canvas, at(l.thumbnail), look.thumbnail);
    canvas.SetFont(FontNormal());
    // A long name or place ends at the edge of its place instead of running under the buttons.
    canvas.SetClip(at(l.name));
    DrawMarkedText(canvas, at(l.name), ShownName(look.name), look.mark, kDarkText);
    canvas.SetClip(at(l.place));
    DrawMarkedText(canvas, at(l.place), PlaceText(look.gallery, look.category), look.mark,
                   kGreyText);
    canvas.ResetClip();
    PaintRightSide(canvas, row, l, look);
}

} // namespace ui
