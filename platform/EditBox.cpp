#include "platform/EditBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "platform/FontAccess.h"
#include "platform/WindowWidget.h"

namespace platform {

namespace {

// The line edit inside the box's widget. The keys it has no use for go to the box (Enter
// reaches it too, as Qt passes it on after returnPressed), which hands them to its parent the way
// a dialog expects.
class LineEdit : public QLineEdit {
public:
    std::function<void(unsigned code)> notify;
    std::function<void(int key, Modifiers modifiers)> passKey;

    explicit LineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        int key = VirtualKeyFromQt(event->key());
        if (key == kKeyEscape || key == kKeyTab || key == kKeyUp || key == kKeyDown) {
            passKey(key, ModifiersFromQt(event->modifiers()));
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        notify(EditBox::kNotifySetFocus);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        notify(EditBox::kNotifyKillFocus);
    }
};

} // namespace

struct EditBox::Impl {
    LineEdit* edit = nullptr; // owned by the box's widget; cleared when the box is destroyed
    std::u16string pendingText;
};

EditBox::EditBox() : m_impl(std::make_unique<Impl>()) {}

EditBox::~EditBox() {
    Destroy();
}

bool EditBox::Create(Window* parent, const Rect& rect, unsigned id, WindowStyle style) {
    return Window::Create(parent, rect, style | WindowStyle::Child, id);
}

bool EditBox::OnCreate() {
    m_impl->edit = new LineEdit(Widget());
    m_impl->edit->notify = [this](unsigned code) { Notify(code); };
    m_impl->edit->passKey = [this](int key, Modifiers modifiers) { OnKeyDown(key, modifiers); };
    m_impl->edit->setFrame(false);
    m_impl->edit->setGeometry(0, 0, ClientRect().Width(), ClientRect().Height());
    m_impl->edit->setText(QString::fromStdU16String(m_impl->pendingText));
    Widget()->setFocusProxy(m_impl->edit);
    QObject::connect(
        m_impl->edit, &QLineEdit::textChanged, [this] { Notify(kNotifyChange); });
    QObject::connect(m_impl->edit, &QLineEdit::returnPressed, [this] { Notify(kNotifyEnter); });
    return true;
}

void EditBox::OnDestroy() {
    // The widgets are deleted later, from the event loop, and may still lose the focus on the
    // way: nothing of theirs may call back into this box any more.
    if (LineEdit* edit = m_impl->edit) {
        QObject::disconnect(edit, nullptr, nullptr, nullptr);
        edit->notify = [](unsigned) {};
        edit->passKey = [](int, Modifiers) {};
    }
    m_impl->edit = nullptr;
}

void EditBox::OnSize(Size size) {
    if (m_impl->edit)
        m_impl->edit->setGeometry(0, 0, size.cx, size.cy);
}

void EditBox::OnKeyDown(int key, Modifiers modifiers) {
    if (Parent() && Parent()->Handle())
        SendMessage(Parent()->Handle(), kMsgKeyDown, WParam(key), LParam(modifiers));
}

void EditBox::OnSetFocus() {
    if (m_impl->edit)
        m_impl->edit->setFocus(Qt::OtherFocusReason);
}

void EditBox::Notify(unsigned code) {
    if (Parent() && Parent()->Handle())
        SendMessage(Parent()->Handle(), kMsgCommand, MakeCommandParam(Id(), code),
                    LParam(Handle()));
}

void EditBox::SetText(const std::u16string& text) {
    if (!m_impl->edit) {
        m_impl->pendingText = text;
        return;
    }
    QString qtext = QString::fromStdU16String(text);
    if (m_impl->edit->text() != qtext)
        m_impl->edit->setText(qtext);
}

std::u16string EditBox::Text() const {
    return m_impl->edit ? m_impl->edit->text().toStdU16String() : m_impl->pendingText;
}

void EditBox::SetFont(const Font& font) {
    if (m_impl->edit)
        m_impl->edit->setFont(FontAccess::ToQFont(font));
}

void EditBox::SetLimitText(int limit) {
    if (m_impl->edit)
        m_impl->edit->setMaxLength(limit > 0 ? limit : 32767);
}

void EditBox::SetReadOnly(bool readOnly) {
    if (m_impl->edit)
        m_impl->edit->setReadOnly(readOnly);
}

void EditBox::SelectAll() {
    if (m_impl->edit)
        m_impl->edit->selectAll();
}

void EditBox::SetCueText(const std::u16string& text) {
    if (m_impl->edit)
        m_impl->edit->setPlaceholderText(QString::fromStdU16String(text));
}

} // namespace platform
