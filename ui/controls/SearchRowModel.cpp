#include "ui/controls/SearchRowModel.h"

#include "ui/controls/LayoutUnits.h"

#include <algorithm>

namespace ui {
namespace {

using Units = LayoutUnits;

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view tail) {
    if (text.size() < tail.size())
        return false;
    return std::equal(tail.begin(), tail.end(), text.end() - std::ptrdiff_t(tail.size()),
                      [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

} // namespace

SearchRowLayout LayOutSearchRow(float scale) {
    const Units u{scale};
    SearchRowLayout l;
    l.thumbnail = u.Edges(0, 0, 90, 60);
    l.name = u.Edges(100, 10, 420, 30);
    l.place = u.Edges(100, 30, 420, 50);
    l.doubleClick = u.Edges(0, 0, 420, 60);
    l.firstButton = u.Edges(570, 17, 630, 41);
    l.secondButton = u.Edges(640, 17, 700, 41);
    l.prefetchUse = u.Edges(620, 17, 680, 41);
    l.downloadText = u.Edges(539, 18, 589, 38);
    l.progressBar = u.Edges(589, 24, 680, 32);
    l.warning = u.Edges(555, 24, 569, 38);
    l.failureText = u.Edges(573, 20, 796, 40);
    l.selectionInset = u(5);
    l.progressCorner = {u(7), u(7)};
    l.progressMinimum = u(8);
    return l;
}

SearchRowRight RightSideFor(int status, bool prefetch) {
    switch (status) {
    case 0:
    case 4:
        return SearchRowRight::CollectAndUse;
    case 1:
    case 5:
        return SearchRowRight::UseOnly;
    case 2:
        return prefetch ? SearchRowRight::PrefetchUse : SearchRowRight::Downloading;
    case 3:
        return SearchRowRight::Failed;
    default:
        return SearchRowRight::Nothing;
    }
}

std::u16string_view ShownName(std::u16string_view name) {
    constexpr std::u16string_view kExtension = u".dwg";
    if (EndsWithNoCase(name, kExtension))
        name.remove_suffix(kExtension.size());
    return name;
}

std::u16string_view ShownCategory(std::u16string_view category) {
    const std::size_t at = category.find(u"..");
    return at == std::u16string_view::npos ? category : category.substr(at + 2);
}

std::u16string PlaceText(std::u16string_view gallery, std::u16string_view category) {
    std::u16string text(gallery);
    text += u'>';
    text += ShownCategory(category);
    return text;
}

int SearchRowButtonAt(platform::Point point, const SearchRowLayout& layout) {
    if (layout.firstButton.Contains(point))
        return 1;
    if (layout.secondButton.Contains(point))
        return 2;
    return 0;
}

int ProgressFillWidth(int barWidth, int percent, int minimum) {
    const int width = barWidth * std::clamp(percent, 0, 100) / 100;
    return std::min(std::max(width, minimum), barWidth);
}

} // namespace ui
