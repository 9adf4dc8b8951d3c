#include "ui/main/SearchPane.h"

#include "base/Scale.h"
#include "ui/controls/SharedResources.h"
#include "ui/main/LayoutRect.h"

namespace {

constexpr int kClearKind = 2;
constexpr int kSearchKind = 6;
constexpr int kBackKind = 7;
const platform::Rect kClearSprite{0, 72, 14, 86};
constexpr int kResultRowUnits = 61;

} // namespace

void SearchPane::Create(platform::Window& parent, const ui::MainLayout& layout) {
    const auto hidden = platform::WindowStyle::None;
    m_box.Create(&parent, ui::ToRect(layout.searchBox), kBoxId, hidden);
    m_box.SetFont(ui::FontNormal());
    m_results.Create(&parent, ui::ToRect(layout.searchResultList), kResultListId,
                     {platform::ListMode::Report, true}, hidden);
    m_results.SetFont(ui::FontNormal());
    m_results.SetRowHeight(base::Px(kResultRowUnits));
    m_clear.Create(u"", ui::ToRect(layout.clearSearch), &parent, kClearId, hidden);
    m_clear.SetKind(kClearKind);
    m_clear.SetSprite(kClearSprite);
    m_search.Create(u"搜索", ui::ToRect(layout.searchButton), &parent, kSearchId, hidden);
    m_search.SetKind(kSearchKind);
    m_back.Create(u"返回", ui::ToRect(layout.backButton), &parent, kBackId, hidden);
    m_back.SetKind(kBackKind);
}

void SearchPane::ShowTab(bool shown) {
    for (platform::Window* window :
         {static_cast<platform::Window*>(&m_box), static_cast<platform::Window*>(&m_results),
          static_cast<platform::Window*>(&m_search), static_cast<platform::Window*>(&m_back)})
        shown ? window->Show() : window->Hide();
    if (shown) {
        OnTextChanged();
        m_box.SetFocus();
    } else {
        m_clear.Hide();
    }
}

void SearchPane::OnTextChanged() {
    m_box.IsVisible() && !m_box.Text().empty() ? m_clear.Show() : m_clear.Hide();
}

void SearchPane::Clear() {
    m_box.SetText(u"");
    m_clear.Hide();
    m_box.SetFocus();
}

void SearchPane::SetText(const std::u16string& text) {
    m_box.SetText(text);
    OnTextChanged();
}
