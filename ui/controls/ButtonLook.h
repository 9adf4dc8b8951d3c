#pragma once

#include <string_view>

#include "platform/Geometry.h"

namespace ui {

// The kinds the dialogs share: the close box, the blue button that accepts and the grey one
// that declines.
inline constexpr int kCloseBoxKind = 3;
inline constexpr int kAcceptKind = 50;
inline constexpr int kDeclineKind = 51;

// Which shared font a button's text uses.
enum class ButtonFont { Normal, Bold, Underline, Large };

// How a button's text is placed: left from an offset and vertically centred, left from an
// offset at the top, or centred both ways. Every placement is one line.
enum class TextPlacement { None, Left, Top, Centred };

// The shape a kind draws under its text: none, a framed rectangle over the whole button, or a
// rounded rectangle (corner 3 x 3 units) over it.
enum class ButtonShape { None, Frame, Rounded };

// What the owner and the mouse have made of a button.
struct ButtonState {
    // The normal picture in the sprite sheet, in sprite units; the hover picture is the rectangle
    // of the same size starting at its right edge.
    platform::Rect sprite{};
    int kind = 0;
    int variant = 0;
    bool hovered = false;
    bool active = false;
    bool enabled = true;
    bool hasLabel = false;
};

// Everything a skinned button draws, in pixels of the button (text and pictures) and of the
// sprite sheet (picture sources). Drawn in this order: background, shape, picture, text.
struct ButtonLook {
    bool drawsBackground = false;
    platform::Color background;
    ButtonShape shape = ButtonShape::None;
    platform::Color shapeFill;
    platform::Color shapeBorder;
    bool shapeOutlined = false;
    TextPlacement text = TextPlacement::None;
    int textLeft = 0; // where Left and Top text starts
    ButtonFont font = ButtonFont::Normal;
    platform::Color textColor;
    bool ellipsis = false;
    bool drawsPicture = false;
    platform::Rect pictureSource; // in the sprite sheet's pixels
    platform::Rect pictureDest;   // in the button's pixels
};

// The look of a skinned button of size pixels for its state, at the layout scale and the image
// scale. Kind 0 and unknown kinds draw nothing.
ButtonLook LookOfButton(const ButtonState& state, platform::Size size, float scale,
                        float imageScale);

// The text a category tab shows: the part after the first ".." when ".." stands after the first
// character; otherwise the whole label.
std::u16string_view SubclassCaption(std::u16string_view label);

} // namespace ui
