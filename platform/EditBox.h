#pragma once

#include <memory>
#include <string>

#include "platform/Font.h"
#include "platform/Window.h"

namespace platform {

// A single-line edit control as a child window. It tells its parent of changes by kMsgCommand
// with wparam = MakeCommandParam(id, code) and lparam = its handle, sent on the GUI thread. Keys
// it does not use itself (Escape, Tab, arrows up and down) go on to the parent as kMsgKeyDown.
class EditBox : public Window {
public:
    // The text changed, by typing or by SetText.
    static constexpr unsigned kNotifyChange = 0x0300;
    // Enter was pressed in the box.
    static constexpr unsigned kNotifyEnter = 0x0F01;
    static constexpr unsigned kNotifySetFocus = 0x0100;
    static constexpr unsigned kNotifyKillFocus = 0x0200;

    EditBox();
    ~EditBox() override;

    // Creates the box as a child of parent (which must exist); rect in the parent's client
    // coordinates. Visible unless style says otherwise through WindowStyle::None.
    bool Create(Window* parent, const Rect& rect, unsigned id,
                WindowStyle style = WindowStyle::Visible);

    void SetText(const std::u16string& text);
    std::u16string Text() const;
    void SetWindowText(const std::u16string& text) override { SetText(text); }
    std::u16string WindowText() const override { return Text(); }
    void SetFont(const Font& font);
    // At most limit characters can be typed; 0 means no limit.
    void SetLimitText(int limit);
    void SetReadOnly(bool readOnly);
    void SelectAll();
    // The placeholder shown while the box is empty.
    void SetCueText(const std::u16string& text);

protected:
    bool OnCreate() override;
    void OnSize(Size size) override;
    void OnKeyDown(int key, Modifiers modifiers) override;
    void OnSetFocus() override;
    void OnDestroy() override;

private:
    void Notify(unsigned code);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
