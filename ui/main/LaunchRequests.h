#pragma once

#include <functional>
#include <string>

#include "host/LaunchCommand.h"
#include "ui/main/PaneContext.h"

// What the launch command asks for once the window is ready: open the start category (timer
// 1002), add it to the shown galleries when it names a gallery (timer 1009), and search the
// search text (timer 1003). The first two tries come 350 ms after start, later ones every 300 ms;
// a request still not served after its last try is dropped.
class LaunchRequests {
public:
    struct Actions {
        std::function<bool()> loaded;                          // the view is ready
        std::function<void(const std::u16string&)> navigate;   // open a path ("/gallery/...")
        std::function<void(const std::u16string&)> search;     // search in the search tab
        std::function<void(const std::u16string&)> addGallery; // add to the shown galleries
    };

    LaunchRequests() = default;
    ~LaunchRequests();
    LaunchRequests(const LaunchRequests&) = delete;
    LaunchRequests& operator=(const LaunchRequests&) = delete;

    // Starts the timers for launch's start category and search text. context must outlive this.
    void Start(const ui::PaneContext& context, const host::LaunchCommand& launch, Actions actions);
    // True until the start category was handed to navigation or dropped.
    bool StartCategoryPending() const { return !m_startCategory.empty(); }

private:
    void OnStartCategory();
    void OnSearchText();
    void Once(unsigned id, unsigned ms, void (LaunchRequests::*handler)());

    const ui::PaneContext* m_context = nullptr;
    Actions m_actions;
    std::u16string m_startCategory;
    std::u16string m_searchText;
    int m_startCategoryTries = 0;
    int m_searchTextTries = 0;
};
