#include "ui/main/MainPainter.h"

#include <algorithm>
#include <string>

#include "base/Scale.h"
#include "base/TextConvert.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "ui/controls/Colors.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"
#include "ui/main/FramePainter.h"

namespace ui {
namespace {

using platform::Canvas;
using platform::Image;
using platform::Rect;
using platform::TextFlags;
using skin::SpriteId;

constexpr TextFlags kLine = TextFlags::SingleLine | TextFlags::VCenter;
constexpr TextFlags kCentredLine = kLine | TextFlags::Center;
constexpr TextFlags kRightLine = kLine | TextFlags::Right;
// The texts at the right end of the status line are wider than their places with the fonts of
// the lower scales: they may run on to the window's frame (ToFrame), and end in an ellipsis
// rather than in half a character past it.
constexpr TextFlags kCutLine = kLine | TextFlags::EndEllipsis;

// A rectangle given in layout units, each coordinate scaled on its own.
Rect Units(int left, int top, int right, int bottom) {
    return {base::Px(float(left)), base::Px(float(top)), base::Px(float(right)),
            base::Px(float(bottom))};
}

// rect widened to the inside of the window's right frame line when it ends before it.
Rect ToFrame(Rect rect, platform::Size client) {
    rect.right = std::max(rect.right, client.cx - 1);
    return rect;
}

const Image& Sheet(const Image* sprites) {
    return sprites ? *sprites : SpriteSheet();
}

// The cell id drawn size x size layout units with its top-left corner at (x, y) units.
void Sprite(Canvas& canvas, const Image& sheet, SpriteId id, int x, int y, int size) {
    const int left = base::Px(float(x));
    const int top = base::Px(float(y));
    const int side = base::Px(float(size));
    DrawSprite(canvas, sheet, id, {left, top, left + side, top + side});
}

void Text(Canvas& canvas, const platform::Font& font, platform::Color colour,
          std::u16string_view text, const Rect& rect, TextFlags flags) {
    canvas.SetFont(font);
    canvas.SetTextColor(colour);
    canvas.DrawText(text, rect, flags);
}

// A picture and a text standing in an empty list area.
struct EmptyNotice {
    SpriteId picture;
    std::u16string_view text;
};

// The search box of the search tab: the same blue outline whether or not it has the focus.
void PaintSearchBox(Canvas& canvas, const Image& sheet) {
    canvas.FrameRect(Units(12, 40, 686, 64), colors::kAccentBlue, 2);
    Sprite(canvas, sheet, SpriteId::SearchIcon, 19, 46, 14);
}

EmptyNotice SearchNotice(const MainPaintState& state) {
    switch (state.searchState) {
    case 0:
        return {SpriteId::SearchNoMatch, state.searchRan ? u"未找到匹配的图块" : u"搜索图块"};
    case 1:
        return {SpriteId::Loading, u"图块加载中，请稍候"};
    case 2:
        return {SpriteId::NetworkBroken, u"网络中断，请检查后重试"};
    default:
        return {SpriteId::SearchNoMatch, u"未找到匹配的图块"};
    }
}

void PaintSearchTab(Canvas& canvas, const Image& sheet, const MainPaintState& state) {
    PaintSearchBox(canvas, sheet);
    if (state.resultCount > 0) {
        // The tip gives way to a package job's result, which uses the same part of the line. It
        // is read whole: wider than its place with this font, it runs on to the left, where the
        // line is free.
        if (state.jobResult == 0)
            Text(canvas, FontNormal(), colors::kAccentBlue, u"提示：收藏下载的图块，下次快速找到",
                 Units(510, 427, 745, 447), kRightLine | TextFlags::NoClip);
        return;
    }
    const EmptyNotice notice = SearchNotice(state);
    Sprite(canvas, sheet, notice.picture, 354, 169, 70);
    Text(canvas, FontNormal(), colors::kGreyText, notice.text, Units(280, 250, 495, 262),
         kCentredLine | TextFlags::NoClip);
}

// The "全库搜索" entry that opens the search tab.
void PaintSearchEntry(Canvas& canvas, const Image& sheet) {
    const Rect entry = Units(13, 42, 106, 65);
    canvas.FillRect(entry, colors::kSearchEntryFill);
    canvas.FrameRect(entry, colors::kAccentBlue, 2);
    Sprite(canvas, sheet, SpriteId::SearchIcon, 19, 46, 14);
    Text(canvas, FontBold(), colors::kAccentBlue, u"全库搜索", Units(37, 42, 104, 65),
         kLine | TextFlags::EndEllipsis);
}

void PaintRecentHeading(Canvas& canvas) {
    Text(canvas, FontBold(), colors::kAccentBlue, u"最近使用", Units(144, 42, 204, 62), kLine);
    const int left = base::Px(137);
    const int top = base::Px(62);
    canvas.FillRect({left, top, left + base::Px(63), top + base::Px(2)}, colors::kAccentBlue);
}

// What the favorites row shows for its status; false for a status that shows nothing.
bool FavoritesNotice(int status, EmptyNotice& notice) {
    switch (status) {
    case 0:
        notice = {SpriteId::SyncQuestion, u"本地收藏与云端不一致，是否同步替换云端数据？"};
        return true;
    case 1:
        notice = {SpriteId::Loading, u"加载中，请稍候..."};
        return true;
    case 2:
        notice = {SpriteId::Loading, u"同步中，请稍候..."};
        return true;
    case 3:
        notice = {SpriteId::NetworkBroken, u"加载失败，请连接网络后重试"};
        return true;
    case 4:
        notice = {SpriteId::NetworkBroken, u"同步失败，请连接网络后重试"};
        return true;
    case -1:
        notice = {SpriteId::FavoritesEmpty, u"收藏为空"};
        return true;
    default:
        return false;
    }
}

// The picture and text of a list area whose thumbnail list is hidden. The texts are centred on
// their rectangles and may run past them: nothing else stands there, and a clipped text would
// lose the edges of its first and last characters.
void PaintEmptyList(Canvas& canvas, platform::Size client, const Image& sheet,
                    const MainPaintState& state) {
    const TextFlags flags = kCentredLine | TextFlags::NoClip;
    canvas.SetFont(FontNormal());
    canvas.SetTextColor(colors::kGreyText);
    if (state.selectedRow == 0) {
        Sprite(canvas, sheet, SpriteId::RecentEmpty, 353, 169, 70);
        canvas.DrawText(u"最近使用为空", Units(322, 240, 454, 269), flags);
    } else if (state.selectedRow == 1) {
        EmptyNotice notice{};
        if (!FavoritesNotice(state.favoritesStatus, notice))
            return;
        Sprite(canvas, sheet, notice.picture, 352, 158, 70);
        canvas.DrawText(notice.text, {0, base::Px(228), client.cx, base::Px(248)}, flags);
    } else if (state.selectedRow >= 2) {
        Sprite(canvas, sheet, SpriteId::NoBlocks, 352, 158, 70);
        canvas.DrawText(u"暂无图块", Units(352, 233, 422, 253), flags);
    }
}

// One result of a package job: its 14-unit icon at iconX units and its text from rect's left. A
// text wider than the room up to the window's frame moves left with its icon until it fits, so
// the whole result stays readable whatever the font's widths; only a text wider than the line
// itself ends in an ellipsis.
void PaintResultLine(Canvas& canvas, platform::Size client, const Image& sheet, SpriteId icon,
                     int iconX, std::u16string_view text, const Rect& rect) {
    const int room = ToFrame(rect, client).right - rect.left;
    const int shift = std::clamp(canvas.MeasureText(text).cx - room, 0, rect.left / 2);
    const int iconLeft = base::Px(float(iconX)) - shift;
    const int iconTop = base::Px(432.0f);
    const int side = base::Px(14.0f);
    DrawSprite(canvas, sheet, icon, {iconLeft, iconTop, iconLeft + side, iconTop + side});
    Rect moved = ToFrame(rect, client);
    moved.left -= shift;
    canvas.DrawText(text, moved, kCutLine);
}

// A package job's result in the status line, worded for a first download or an update.
void PaintJobResult(Canvas& canvas, platform::Size client, const Image& sheet,
                    const MainPaintState& state) {
    const bool first = state.firstDownload;
    canvas.SetFont(FontNormal());
    canvas.SetTextColor(colors::kDarkText);
    switch (state.jobResult) {
    case 1:
        if (state.jobPending)
            canvas.DrawText(first ? u"正在下载" : u"正在更新", Units(572, 428, 640, 448),
                            kRightLine);
        break;
    case 2:
        PaintResultLine(canvas, client, sheet, SpriteId::Success, 676,
                        first ? u"下载完成" : u"更新完成", Units(696, 428, 748, 448));
        break;
    case 3:
        PaintResultLine(canvas, client, sheet, SpriteId::Warning, 607,
                        first ? u"下载失败，请检查网络" : u"更新失败，请检查网络",
                        Units(625, 428, 750, 448));
        break;
    default:
        break;
    }
}

// "%s有新内容，" right-aligned before the update button, with the update icon 20 units left of
// where the text starts, however long the gallery's name. The text may run left past its
// rectangle so that the icon always stands beside visible text.
void PaintUpdateNotice(Canvas& canvas, const Image& sheet, std::u16string_view rowText) {
    const std::u16string text = std::u16string(rowText) + u"有新内容，";
    canvas.SetFont(FontNormal());
    canvas.SetTextColor(colors::kDarkText);
    const int w = canvas.MeasureText(text).cx;
    canvas.DrawText(text, Units(520, 428, 695, 448), kRightLine | TextFlags::NoClip);
    const float s = base::ScaleFactor();
    const int x = static_cast<int>(695.0f * s - float(w) - 20.0f * s);
    const int y = base::Px(430);
    const int side = base::Px(16);
    DrawSprite(canvas, sheet, SpriteId::UpdateBadge, {x, y, x + side, y + side});
}

void PaintStatusLine(Canvas& canvas, platform::Size client, const Image& sheet,
                     const MainPaintState& state) {
    const bool updateOffered = state.updateAvailable && !state.searchTab;
    if (state.jobResult != 0)
        PaintJobResult(canvas, client, sheet, state);
    else if (state.blockSelected && !state.jobInProgress && !updateOffered)
        Text(canvas, FontNormal(), colors::kAccentBlue, u"注：双击缩略图快速插入图块",
             ToFrame(Units(588, 427, 750, 447), client), kCutLine);

    if (state.blockSelected) {
        Text(canvas, FontBold(), colors::kDarkText, u"名称：", Units(10, 427, 49, 447), kLine);
        Text(canvas, FontNormal(), colors::kDarkText, state.blockName, Units(49, 427, 530, 447),
             kLine);
    } else if (state.searchTab && state.searchRan && state.resultCount > 0) {
        const std::u16string count = base::Utf8ToUtf16(std::to_string(state.resultCount));
        canvas.SetFont(FontNormal());
        DrawMarkedText(canvas, Units(10, 427, 160, 447), u"共" + count + u"条结果", count,
                       colors::kDarkText);
    }

    if (updateOffered && state.selectedRowValid)
        PaintUpdateNotice(canvas, sheet, state.selectedRowText);
}

SpriteId CategoryIcon(int rowIndex, int badge) {
    if (rowIndex == 0)
        return SpriteId::RecentRow;
    if (rowIndex == 1)
        return SpriteId::FavoritesRow;
    switch (badge) {
    case 1:
        return SpriteId::UpdateBadge;
    case 2:
        return SpriteId::NotDownloaded;
    default:
        return SpriteId::GalleryRow;
    }
}

} // namespace

void PaintMain(Canvas& canvas, platform::Size client, const MainPaintState& state) {
    const Image& sheet = Sheet(state.sprites);
    PaintFrameAndTitle(canvas, client);
    if (state.searchTab) {
        PaintSearchTab(canvas, sheet, state);
    } else {
        PaintSearchEntry(canvas, sheet);
        if (state.thumbnailListShown && state.selectedRow == 0)
            PaintRecentHeading(canvas);
        if (!state.thumbnailListShown)
            PaintEmptyList(canvas, client, sheet, state);
    }
    PaintStatusLine(canvas, client, sheet, state);
}

void PaintCategoryRow(Canvas& canvas, const Rect& rowRect, int rowIndex, std::u16string_view text,
                      int badge, bool selected, bool hovered, const Image* sprites) {
    canvas.FillRect(rowRect, colors::kWhite);
    const int side = base::Px(16);
    const int iconTop = rowRect.top + (rowRect.Height() - side) / 2;
    DrawSprite(canvas, Sheet(sprites), CategoryIcon(rowIndex, badge),
               {rowRect.left, iconTop, rowRect.left + side, iconTop + side});
    const Rect textRect{rowRect.left + base::Px(28), rowRect.top, rowRect.right, rowRect.bottom};
    Text(canvas, selected || hovered ? FontBold() : FontNormal(),
         selected ? colors::kAccentBlue : colors::kCategoryRowText, text, textRect,
         kLine | TextFlags::EndEllipsis);
}

} // namespace ui
