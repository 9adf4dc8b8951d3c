#pragma once

#include <string>

#include "platform/EditBox.h"
#include "ui/controls/CScrolledListView.h"
#include "ui/controls/CSkinButton.h"
#include "ui/main/MainLayout.h"

// The search bar and the result list of the search tab ("全库搜索"): the search box, its clear,
// search and back buttons and the list of results. Hidden outside the search tab.
class SearchPane {
public:
    static constexpr unsigned kBoxId = 3000;
    static constexpr unsigned kResultListId = 1007;
    static constexpr unsigned kClearId = 2200;
    static constexpr unsigned kSearchId = 2201;
    static constexpr unsigned kBackId = 2202;

    void Create(platform::Window& parent, const ui::MainLayout& layout);

    // Shows or hides the bar and the list with the tab.
    void ShowTab(bool shown);
    // The clear button shows while the box holds text.
    void OnTextChanged();
    // 2200: empties the box, hides the clear button and focuses the box.
    void Clear();
    void SetText(const std::u16string& text);
    std::u16string Text() const { return m_box.Text(); }
    bool BoxHasFocus() const { return m_box.HasFocus(); }

private:
    platform::EditBox m_box;
    CScrolledListView m_results;
    CSkinButton m_clear;
    CSkinButton m_search;
    CSkinButton m_back;
};
