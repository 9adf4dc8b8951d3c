#include "ui/main/LaunchRequests.h"

#include <utility>

#include "base/DataFolders.h"
#include "base/TimerService.h"
#include "ui/main/MainIds.h"

namespace {

constexpr unsigned kFirstTryMs = 350;
constexpr unsigned kRetryMs = 300;
constexpr int kStartCategoryTries = 5;
constexpr int kSearchTextTries = 4;

} // namespace

LaunchRequests::~LaunchRequests() {
    if (m_context)
        m_context->timers.StopAll(this);
}

void LaunchRequests::Start(const ui::PaneContext& context, const host::LaunchCommand& launch,
                           Actions actions) {
    m_context = &context;
    m_actions = std::move(actions);
    m_startCategory = launch.startCategory;
    m_searchText = launch.searchText;
    Once(ui::ids::kTimerStartCategory, kFirstTryMs, &LaunchRequests::OnStartCategory);
    Once(ui::ids::kTimerSearchText, kFirstTryMs, &LaunchRequests::OnSearchText);
    if (!m_startCategory.empty() &&
        m_startCategory.find(base::kFavoritesFolderName) == std::u16string::npos) {
        // Timer 1002 empties the start category when it hands it to navigation, and the two
        // timers fall due together: the gallery to add is kept in the timer's own copy, so it is
        // added whichever timer comes first.
        m_context->timers.Start(this, ui::ids::kTimerAddStartCategory, kFirstTryMs,
                                [this, gallery = m_startCategory] {
                                    m_context->timers.Stop(this, ui::ids::kTimerAddStartCategory);
                                    m_actions.addGallery(gallery);
                                });
    }
}

// A one-shot timer: it stops itself before its handler runs, which may start it again.
void LaunchRequests::Once(unsigned id, unsigned ms, void (LaunchRequests::*handler)()) {
    m_context->timers.Start(
        this, id, ms,
        [this, id, handler] {
            m_context->timers.Stop(this, id);
            (this->*handler)();
        });
}

void LaunchRequests::OnStartCategory() {
    if (m_actions.loaded()) {
        const std::u16string start = std::exchange(m_startCategory, {});
        m_actions.navigate(start.empty() || start.front() == u'/' ? start : u"/" + start);
    } else if (++m_startCategoryTries < kStartCategoryTries) {
        Once(ui::ids::kTimerStartCategory, kRetryMs, &LaunchRequests::OnStartCategory);
    } else {
        m_startCategory.clear();
    }
}

void LaunchRequests::OnSearchText() {
    if (m_actions.loaded() && !m_searchText.empty())
        m_actions.search(std::exchange(m_searchText, {}));
    else if (!m_actions.loaded() && ++m_searchTextTries < kSearchTextTries)
        Once(ui::ids::kTimerSearchText, kRetryMs, &LaunchRequests::OnSearchText);
}
