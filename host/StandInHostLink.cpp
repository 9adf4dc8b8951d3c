#include "host/StandInHostLink.h"

namespace host {

bool StandInHostLink::Post(base::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
                           std::uint32_t lparam) {
    if (!IsWindow(target))
        return false;
    m_posted.push_back({target, msg, wparam, lparam});
    return true;
}

bool StandInHostLink::SetWindowText(base::WindowHandle target, const std::u16string& text) {
    if (!IsWindow(target))
        return false;
    m_texts[target] = text;
    return true;
}

bool StandInHostLink::IsWindow(base::WindowHandle target) {
    return m_live.contains(target);
}

void StandInHostLink::Listen(base::WindowHandle own, HostLinkListener* listener) {
    m_own = own;
    m_listener = listener;
}

void StandInHostLink::AddWindow(base::WindowHandle window) {
    if (window != 0)
        m_live.insert(window);
}

void StandInHostLink::RemoveWindow(base::WindowHandle window) {
    m_live.erase(window);
    m_texts.erase(window);
}

bool StandInHostLink::InjectHostMessage(std::uint32_t msg, std::uint32_t wparam,
                                        std::uint32_t lparam) {
    if (m_listener == nullptr)
        return false;
    m_listener->OnHostMessage(msg, wparam, lparam);
    return true;
}

std::uint32_t StandInHostLink::InjectCopyData(std::uint32_t dataWord, const std::u16string& text,
                                              base::WindowHandle sender) {
    if (m_listener == nullptr)
        return 0;
    // The wire carries the text only up to its first zero unit; the stand-in does the same.
    return m_listener->OnCopyData(dataWord, text.substr(0, text.find(u'\0')), sender);
}

std::u16string StandInHostLink::WindowText(base::WindowHandle window) const {
    const auto it = m_texts.find(window);
    return it == m_texts.end() ? std::u16string() : it->second;
}

} // namespace host
