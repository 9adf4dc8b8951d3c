#pragma once

#include <cstdint>
#include <string>

#include "platform/Window.h"
#include "ui/controls/ButtonLook.h"

namespace platform {
class Image;
}

// A push button that the program draws itself in one of its visual kinds (flat links, filled
// rounded buttons, sprite icons, icon-and-text tabs). It follows the mouse for its hover look and
// the hand pointer, and sends its command id to its parent when clicked: pressed and released
// over the button while enabled. The label is the window text.
class CSkinButton : public platform::Window {
public:
    // Receives the button's mouse events before the button handles them.
    class Listener {
    public:
        virtual ~Listener() = default;
        // msg is the mouse message (move, left/right down/up, leave); keys are 0 here.
        virtual void OnButtonMouse(unsigned id, std::uint32_t msg, unsigned keys,
                                   platform::Point point) = 0;
    };

    CSkinButton() = default;
    ~CSkinButton() override;

    // Creates the button as a visible child of parent (rect in its client coordinates).
    bool Create(const std::u16string& label, const platform::Rect& rect, platform::Window* parent,
                unsigned id, platform::WindowStyle style = platform::WindowStyle::Visible);

    // The owner's settings; each repaints when it changes.
    void SetKind(int kind);
    void SetVariant(int variant);
    void SetActive(bool active);
    // The normal picture in the sprite sheet, in sprite units.
    void SetSprite(const platform::Rect& sprite);
    void SetListener(Listener* listener) { m_listener = listener; }
    // Draws from sheet instead of the shared sprite sheet (nullptr: the shared one).
    void SetSpriteSheet(const platform::Image* sheet);

    int Kind() const { return m_kind; }
    int Variant() const { return m_variant; }
    bool IsActive() const { return m_active; }
    bool IsHovered() const { return m_hovered; }
    void SetWindowText(const std::u16string& text) override;

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override;

protected:
    // The look of the button now (kind, hover, active, enabled, label).
    ui::ButtonState State() const;
    const platform::Image& Sprites() const;

    void OnPaint(platform::Canvas& canvas) override;
    void OnMouseMove(platform::Point point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(platform::Point point) override;
    void OnLButtonUp(platform::Point point) override;
    void OnLButtonDblClk(platform::Point point) override;
    void OnKeyDown(int key, platform::Modifiers modifiers) override;

private:
    void Click();

    int m_kind = 0;
    int m_variant = 0;
    bool m_active = false;
    bool m_hovered = false;
    bool m_pressed = false;
    platform::Rect m_sprite;
    Listener* m_listener = nullptr;
    const platform::Image* m_sheet = nullptr;
};

// Draws a look computed by ui::LookOfButton with label into rect of canvas.
void PaintButtonLook(platform::Canvas& canvas, const ui::ButtonLook& look,
                     const platform::Rect& rect, std::u16string_view label,
                     const platform::Image& sprites);
