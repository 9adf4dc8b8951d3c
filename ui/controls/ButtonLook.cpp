#include "ui/controls/ButtonLook.h"

#include "base/Scale.h"

namespace ui {

namespace {

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Rgb;

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kLightFill = Rgb(242, 243, 245);
constexpr Color kAccent = Rgb(41, 117, 230);
constexpr Color kPressed = Rgb(1, 106, 195);
constexpr Color kText = Rgb(51, 51, 51);
constexpr Color kGrey = Rgb(153, 153, 153);
constexpr Color kLinkHover = Rgb(54, 108, 179);

struct Scaler {
    float scale;
    float imageScale;
    int Px(int units) const { return base::ScaledUnits(scale, float(units)); }
    int Sprite(int units) const { return base::ScaledUnits(imageScale, float(units)); }
    // A destination of x, y, width, height units.
    Rect Dest(int x, int y, int w, int h) const {
        return {Px(x), Px(y), Px(x) + Px(w), Px(y) + Px(h)};
    }
    // A sprite rectangle in units, or its right neighbour, in sheet pixels.
    Rect Source(const Rect& units, bool neighbour) const {
        int shift = neighbour ? units.Width() : 0;
        return {Sprite(units.left + shift), Sprite(units.top), Sprite(units.right + shift),
                Sprite(units.bottom)};
    }
};

void SetBackground(ButtonLook& look, Color colour) {
    look.drawsBackground = true;
    look.background = colour;
}

void SetPicture(ButtonLook& look, const Rect& source, const Rect& dest) {
    look.drawsPicture = true;
    look.pictureSource = source;
    look.pictureDest = dest;
}

void SetText(ButtonLook& look, TextPlacement placement, int left, ButtonFont font, Color colour,
             bool ellipsis) {
    look.text = placement;
    look.textLeft = left;
    look.font = font;
    look.textColor = colour;
    look.ellipsis = ellipsis;
}

void SetShape(ButtonLook& look, ButtonShape shape, Color fill, Color border, bool outlined) {
    look.shape = shape;
    look.shapeFill = fill;
    look.shapeBorder = border;
    look.shapeOutlined = outlined;
}

// Kinds 1 and 10: an icon and a label that turns bold and blue when highlighted.
void IconLabelLook(ButtonLook& look, const ButtonState& s, const Scaler& k, int textUnits,
                   Point iconAt) {
    bool lit = s.hovered || s.active;
    SetBackground(look, kWhite);
    if (!s.hasLabel && s.kind == 1) {
        SetPicture(look, k.Source(s.sprite, s.active), k.Dest(45, 8, 15, 15));
        return;
    }
    SetText(look, TextPlacement::Top, k.Px(textUnits), lit ? ButtonFont::Bold : ButtonFont::Normal,
            lit ? kAccent : Rgb(90, 91, 91), true);
    Rect source = k.Source(s.sprite, lit);
    if (s.kind == 1 && (s.variant == 1 || s.variant == 2)) {
        int x = (s.variant == 1 ? 224 : 256) + (lit ? 16 : 0);
        source = k.Source({x, 88, x + 16, 104}, false);
    }
    SetPicture(look, source, k.Dest(iconAt.x, iconAt.y, 15, 15));
}

void SpriteIconLook(ButtonLook& look, const ButtonState& s, const Scaler& k, platform::Size size) {
    SetBackground(look, s.kind == 2 ? kWhite : kLightFill);
    SetPicture(look, k.Source(s.sprite, s.hovered), {0, 0, size.cx, size.cy});
}

void ToolLook(ButtonLook& look, const ButtonState& s, const Scaler& k, platform::Size) {
    bool lit = (s.hovered || s.active) && s.enabled;
    SetShape(look, ButtonShape::Frame, lit ? Rgb(225, 240, 253) : kWhite,
             lit ? kAccent : Rgb(183, 183, 183), true);
    SetText(look, TextPlacement::Left, k.Px(25), ButtonFont::Normal, s.enabled ? kText : kGrey,
            false);
    SetPicture(look, k.Source(s.sprite, !s.enabled), k.Dest(9, 5, 14, 14));
}

void RoundedLook(ButtonLook& look, const ButtonState& s, Color fill, Color hover, Color border,
                 ButtonFont font, Color text) {
    SetShape(look, ButtonShape::Rounded, s.hovered ? hover : fill, border, true);
    SetText(look, TextPlacement::Centred, 0, font, text, true);
}

void FlatTextLook(ButtonLook& look, const ButtonState& s, const Scaler& k) {
    bool lit = s.hovered || s.active;
    switch (s.kind) {
    case 5:
    case 8:
        SetBackground(look, s.kind == 5 ? kWhite : kLightFill);
        SetText(look, TextPlacement::Left, 0, ButtonFont::Normal, s.hovered ? kLinkHover : kAccent,
                false);
        break;
    case 6:
        SetBackground(look, kAccent);
        SetText(look, TextPlacement::Centred, 0, ButtonFont::Normal, kWhite, false);
        break;
    case 7:
        SetShape(look, ButtonShape::Frame, kLightFill, kGrey, true);
        SetText(look, TextPlacement::Centred, 0, ButtonFont::Normal, kText, false);
        break;
    case 9:
        SetBackground(look, kWhite);
        SetText(look, TextPlacement::Left, 0, ButtonFont::Normal, lit ? kAccent : kText, false);
        break;
    case 11:
        SetBackground(look, kLightFill);
        if (!s.hasLabel) {
            SetPicture(look, k.Source(s.sprite, s.active), k.Dest(0, 0, 15, 15));
            break;
        }
        SetText(look, TextPlacement::Left, k.Px(22), ButtonFont::Normal, lit ? kAccent : kText,
                true);
        SetPicture(look, k.Source(s.sprite, lit), k.Dest(0, 1, 15, 15));
        break;
    case 54:
        SetBackground(look, kWhite);
        SetText(look, TextPlacement::Centred, 0,
                s.hovered ? ButtonFont::Underline : ButtonFont::Normal, Rgb(0, 130, 240), false);
        break;
    default:
        break;
    }
}

void FilledLook(ButtonLook& look, const ButtonState& s, const Scaler& k) {
    bool lit = s.hovered || s.active;
    SetBackground(look, kWhite);
    SetShape(look, ButtonShape::Rounded, lit ? kPressed : kAccent, kAccent, false);
    if (s.kind == 12) {
        SetText(look, TextPlacement::Left, k.Px(13), ButtonFont::Normal, kWhite, true);
        SetPicture(look, k.Source(s.sprite, false), k.Dest(66, 6, 16, 16));
    } else {
        SetText(look, TextPlacement::Centred, 0, ButtonFont::Normal, kWhite, true);
    }
}

} // namespace

ButtonLook LookOfButton(const ButtonState& s, platform::Size size, float scale, float imageScale) {
    ButtonLook look;
    Scaler k{scale, imageScale};
    switch (s.kind) {
    case 1:
        IconLabelLook(look, s, k, 34, {11, 7});
        break;
    case 10:
        IconLabelLook(look, s, k, 23, {0, 7});
        break;
    case 2:
    case 3:
        SpriteIconLook(look, s, k, size);
        break;
    case 4:
        ToolLook(look, s, k, size);
        break;
    case 12:
    case 13:
        FilledLook(look, s, k);
        break;
    case 50:
        RoundedLook(look, s, kAccent, kPressed, kAccent, ButtonFont::Normal, kWhite);
        break;
    case 51:
        RoundedLook(look, s, kLightFill, Rgb(215, 217, 219), Rgb(193, 193, 194), ButtonFont::Normal,
                    Rgb(0, 0, 0));
        break;
    case 52:
        RoundedLook(look, s, Rgb(235, 83, 80), Rgb(207, 73, 71), Rgb(235, 83, 80),
                    ButtonFont::Large, kWhite);
        break;
    case 53:
        RoundedLook(look, s, kAccent, kPressed, kAccent, ButtonFont::Large, kWhite);
        break;
    default:
        FlatTextLook(look, s, k);
        break;
    }
    if (!s.hasLabel)
        look.text = TextPlacement::None;
    return look;
}

std::u16string_view SubclassCaption(std::u16string_view label) {
    std::size_t dots = label.find(u"..");
    if (dots == std::u16string_view::npos || dots == 0)
        return label;
    return label.substr(dots + 2);
}

} // namespace ui
