#pragma once

#include "platform/ComboBox.h"
#include "platform/Messages.h"

// The drop-down list of the collect, move and share dialogs: the box itself stays hidden and only
// its list is ever shown. The item picked last is drawn darker than the one under the pointer. A
// pick is told to the parent by kMsgSelPicked (wparam kPickedCode) after the box's own notice.
class ShareSelComboBox : public platform::ComboBox {
public:
    static constexpr std::uint32_t kMsgSelPicked = platform::kMsgUser + 100;
    static constexpr platform::WParam kPickedCode = 2;

    // The index picked last; -1 before the first pick.
    int LastChosen() const { return m_lastChosen; }

protected:
    void DrawItem(platform::Canvas& canvas, int index, const platform::Rect& r, bool hot) override;
    void OnSelChange() override;

private:
    int m_lastChosen = -1;
};
