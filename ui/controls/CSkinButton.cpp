#include "ui/controls/CSkinButton.h"

#include "base/Scale.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "ui/controls/SharedResources.h"
#include "ui/controls/SkinPictures.h"

namespace {

using platform::Canvas;
using platform::Rect;
using platform::TextFlags;

const platform::Font& FontFor(ui::ButtonFont font) {
    switch (font) {
    case ui::ButtonFont::Bold:
        return ui::FontBold();
    case ui::ButtonFont::Underline:
        return ui::FontUnderline();
    case ui::ButtonFont::Large:
        return ui::FontLarge();
    case ui::ButtonFont::Normal:
        break;
    }
    return ui::FontNormal();
}

void PaintShape(Canvas& canvas, const ui::ButtonLook& look, const Rect& rect) {
    switch (look.shape) {
    case ui::ButtonShape::Frame:
        canvas.FillRect(rect, look.shapeFill);
        canvas.FrameRect(rect, look.shapeBorder);
        break;
    case ui::ButtonShape::Rounded: {
        int corner = base::Px(3);
        canvas.RoundRect(rect, {corner, corner}, look.shapeFill,
                         look.shapeOutlined ? look.shapeBorder : look.shapeFill);
        break;
    }
    case ui::ButtonShape::None:
        break;
    }
}

void PaintText(Canvas& canvas, const ui::ButtonLook& look, const Rect& rect,
               std::u16string_view label) {
    TextFlags flags = TextFlags::SingleLine;
    if (look.ellipsis)
        flags = flags | TextFlags::EndEllipsis;
    Rect area{rect.left + look.textLeft, rect.top, rect.right, rect.bottom};
    switch (look.text) {
    case ui::TextPlacement::Left:
        flags = flags | TextFlags::VCenter;
        break;
    case ui::TextPlacement::Centred:
        area = rect;
        flags = flags | TextFlags::VCenter | TextFlags::Center;
        break;
    case ui::TextPlacement::Top:
        break;
    case ui::TextPlacement::None:
        return;
    }
    canvas.SetFont(FontFor(look.font));
    canvas.SetTextColor(look.textColor);
    canvas.DrawText(label, area, flags);
}

} // namespace

void PaintButtonLook(Canvas& canvas, const ui::ButtonLook& look, const Rect& rect,
                     std::u16string_view label, const platform::Image& sprites) {
    // The drawing covers the whole button; kinds without a background of their own stand on
    // white, the colour of every surface that carries them.
    canvas.FillRect(rect, look.drawsBackground ? look.background : platform::Rgb(255, 255, 255));
    PaintShape(canvas, look, rect);
    if (look.drawsPicture)
        canvas.DrawImage(sprites, look.pictureDest.Offset(rect.left, rect.top), look.pictureSource);
    PaintText(canvas, look, rect, label);
}

CSkinButton::~CSkinButton() {
    Destroy();
}

bool CSkinButton::Create(const std::u16string& label, const Rect& rect, platform::Window* parent,
                         unsigned id, platform::WindowStyle style) {
    platform::Window::SetWindowText(label);
    return platform::Window::Create(parent, rect, style | platform::WindowStyle::Child, id);
}

void CSkinButton::SetKind(int kind) {
    if (kind == m_kind)
        return;
    m_kind = kind;
    Invalidate();
}

void CSkinButton::SetVariant(int variant) {
    if (variant == m_variant)
        return;
    m_variant = variant;
    Invalidate();
}

void CSkinButton::SetActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    Invalidate();
}

void CSkinButton::SetSprite(const Rect& sprite) {
    if (sprite == m_sprite)
        return;
    m_sprite = sprite;
    Invalidate();
}

void CSkinButton::SetSpriteSheet(const platform::Image* sheet) {
    m_sheet = sheet;
    Invalidate();
}

void CSkinButton::SetWindowText(const std::u16string& text) {
    platform::Window::SetWindowText(text);
    Invalidate();
}

ui::ButtonState CSkinButton::State() const {
    return {m_sprite,
            m_kind,
            m_variant,
            m_hovered,
            m_active,
            IsEnabled() || !IsCreated(),
            !WindowText().empty()};
}

const platform::Image& CSkinButton::Sprites() const {
    return m_sheet ? *m_sheet : ui::SpriteSheet();
}

platform::LResult CSkinButton::WindowProc(std::uint32_t msg, platform::WParam wparam,
                                          platform::LParam lparam) {
    if (m_listener) {
        switch (msg) {
        case platform::kMsgMouseMove:
        case platform::kMsgLButtonDown:
        case platform::kMsgLButtonUp:
        case platform::kMsgRButtonDown:
        case platform::kMsgRButtonUp:
        case platform::kMsgMouseLeave:
            m_listener->OnButtonMouse(Id(), msg, 0, platform::UnpackPoint(lparam));
            break;
        default:
            break;
        }
    }
    return platform::Window::WindowProc(msg, wparam, lparam);
}

void CSkinButton::OnPaint(Canvas& canvas) {
    Rect client = ClientRect();
    ui::ButtonLook look = ui::LookOfButton(State(), {client.Width(), client.Height()},
                                           base::ScaleFactor(), base::CurrentScale().imageScale);
    PaintButtonLook(canvas, look, client, WindowText(), Sprites());
}

void CSkinButton::OnMouseMove(platform::Point) {
    SetCursor(platform::CursorKind::Hand);
    if (m_hovered)
        return;
    m_hovered = true;
    Invalidate();
    TrackMouseLeave();
}

void CSkinButton::OnMouseLeave() {
    SetCursor(platform::CursorKind::Arrow);
    m_hovered = false;
    Invalidate();
}

void CSkinButton::OnLButtonDown(platform::Point) {
    m_pressed = true;
    SetCapture();
}

void CSkinButton::OnLButtonUp(platform::Point point) {
    bool clicked = m_pressed && ClientRect().Contains(point) && IsEnabled();
    m_pressed = false;
    ReleaseCapture();
    if (clicked)
        Click();
}

// A double click on a push button is a second click.
void CSkinButton::OnLButtonDblClk(platform::Point point) {
    OnLButtonDown(point);
}

// Enter and Escape belong to the dialog that holds the button, whichever control has the focus.
void CSkinButton::OnKeyDown(int key, platform::Modifiers modifiers) {
    if (Parent() && (key == platform::kKeyReturn || key == platform::kKeyEscape))
        platform::SendMessage(Parent()->Handle(), platform::kMsgKeyDown, platform::WParam(key),
                              platform::LParam(modifiers));
}

void CSkinButton::Click() {
    if (Parent())
        platform::SendMessage(Parent()->Handle(), platform::kMsgCommand,
                              platform::MakeCommandParam(Id(), 0), platform::LParam(Handle()));
}
