#pragma once

#include "platform/Window.h"
#include "ui/controls/ScrollSkinLayout.h"

class CScrolledListView;

// The thin skin over a list's vertical scroll bar: a flat bar drawn from small pictures, laid
// over the list's own bar as a sibling of the list. It only paints; every mouse message it gets
// is handed on to the list below, so scrolling behaves exactly as the list's own bar does.
class CScrollBarEx : public platform::Window {
public:
    static constexpr unsigned kControlId = 0xFFFF;

    CScrollBarEx() = default;
    ~CScrollBarEx() override;

    // Creates the skin as a child of the list's parent over the list's bar and makes the list
    // keep it there. False when the list has no parent window or the skin exists already.
    bool Attach(CScrolledListView& list);
    // Moves the skin onto the list's bar and shows it, or hides it while the list has no bar;
    // repaints when the bar changed. The list calls it after each of its paints.
    void Follow();
    // The bar the skin last followed, in the list's client coordinates.
    const ui::ListBar& Bar() const { return m_bar; }

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override;

protected:
    void OnPaint(platform::Canvas& canvas) override;
    void OnDestroy() override;

private:
    CScrolledListView* m_list = nullptr;
    ui::ListBar m_bar;
};
