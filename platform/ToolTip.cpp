#include "platform/ToolTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <map>

#include "platform/Window.h"
#include "platform/WindowWidget.h"

namespace platform {

namespace {

struct Tool {
    std::u16string text;
    std::optional<Rect> area;
};

// Answers Qt's tooltip requests of the watched widgets from the tool table.
class TipFilter : public QObject {
public:
    explicit TipFilter(const ToolTip& owner) : m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = dynamic_cast<WindowWidget*>(watched);
        if (!widget || !widget->Owner())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        std::u16string text = m_owner.TipAt(*widget->Owner(), {help->pos().x(), help->pos().y()});
        if (text.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdU16String(text), widget);
        return true;
    }

private:
    const ToolTip& m_owner;
};

} // namespace

struct ToolTip::Impl {
    std::map<const Window*, Tool> tools;
    std::unique_ptr<TipFilter> filter;
    bool active = true;
};

ToolTip::ToolTip() : m_impl(std::make_unique<Impl>()) {
    m_impl->filter = std::make_unique<TipFilter>(*this);
}

ToolTip::~ToolTip() = default;

void ToolTip::AddTool(Window& window, const std::u16string& text, std::optional<Rect> area) {
    m_impl->tools[&window] = Tool{text, area};
    if (window.Widget())
        window.Widget()->installEventFilter(m_impl->filter.get());
}

void ToolTip::UpdateTipText(Window& window, const std::u16string& text) {
    auto it = m_impl->tools.find(&window);
    if (it != m_impl->tools.end())
        it->second.text = text;
}

void ToolTip::RemoveTool(Window& window) {
    m_impl->tools.erase(&window);
    if (window.Widget())
        window.Widget()->removeEventFilter(m_impl->filter.get());
}

void ToolTip::Activate(bool active) {
    m_impl->active = active;
    if (!active)
        QToolTip::hideText();
}

std::u16string ToolTip::TipAt(const Window& window, Point p) const {
    auto it = m_impl->tools.find(&window);
    if (!m_impl->active || it == m_impl->tools.end() || !window.IsCreated())
        return {};
    if (it->second.area && !it->second.area->Contains(p))
        return {};
    return it->second.text;
}

} // namespace platform
