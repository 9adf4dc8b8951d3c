#include "platform/PopupMenu.h"

#include <QAction>
#include <QMenu>

#include "platform/Window.h"
#include "platform/WindowWidget.h"

namespace platform {

struct PopupMenu::Impl {
    QMenu menu;
    int items = 0;
};

PopupMenu::PopupMenu() : m_impl(std::make_unique<Impl>()) {}

PopupMenu::~PopupMenu() = default;

void PopupMenu::AppendItem(unsigned id, const std::u16string& text, bool enabled) {
    QAction* action = m_impl->menu.addAction(QString::fromStdU16String(text));
    action->setData(id);
    action->setEnabled(enabled);
    ++m_impl->items;
}

void PopupMenu::AppendSeparator() {
    m_impl->menu.addSeparator();
}

int PopupMenu::ItemCount() const {
    return m_impl->items;
}

unsigned PopupMenu::Track(Window* owner, Point screen) {
    if (m_impl->items == 0)
        return 0;
    // The menu stays without a parent widget: an owner destroyed while the menu is open must not
    // take the menu with it.
    if (owner && owner->Widget())
        m_impl->menu.setFont(owner->Widget()->font());
    QAction* chosen = m_impl->menu.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toUInt() : 0;
}

} // namespace platform
