#include "ui/main/PaneButton.h"

namespace ui {

void CreatePaneButton(CSkinButton& button, platform::Window& parent, const char16_t* label,
                      const platform::Rect& place, unsigned id, int kind,
                      const platform::Rect& sprite) {
    button.Create(label, place, &parent, id, platform::WindowStyle::None);
    button.SetKind(kind);
    if (sprite.Width() > 0)
        button.SetSprite(sprite);
}

} // namespace ui
