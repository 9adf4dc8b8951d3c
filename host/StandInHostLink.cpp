#include "platform/hostlink/StandInHostLink.h"

namespace hostlink {

bool StandInHostLink::Post(platform::WindowHandle target, std::uint32_t msg, std::uint32_t wparam,
                           std::uint32_t lparam) {
    if (!IsWindow(target)) {
        return false;
    }
    m_posted.push_back({target, msg, wparam, lparam});
    return true;
}

bool StandInHostLink::SetWindowText(platform::WindowHandle target, const std::u16string& text) {
    if (!IsWindow(target)) {
        return false;
    }
    m_texts[target] = text;
    return true;
}

bool StandInHostLink::IsWindow(platform::WindowHandle target) {
    return m_live.contains(target);
}

void StandInHostLink::Listen(platform::WindowHandle own, HostLinkListener* listener) {
    m_own = own;
    m_listener = listener;
}

void StandInHostLink::AddWindow(platform::WindowHandle window) {
    if (window != 0) {
        m_live.insert(window);
    }
}

void StandInHostLink::RemoveWindow(platform::WindowHandle window) {
    m_live.erase(window);
    m_texts.erase(window);
}

bool StandInHostLink::InjectHostMessage(std::uint32_t msg, std::uint32_t wparam,
                                        std::uint32_t lparam) {
    if (m_listener == nullptr) {
        return false;
    }
    m_listener->OnHostMessage(msg, wparam, lparam);
    return true;
}

std::uint32_t StandInHostLink::InjectCopyData(std::uint32_t dataWord, const std::u16string& text,
                                              platform::WindowHandle sender) {
    if (m_listener == nullptr) {
        return 0;
    }
    // The wire carries the text only up to its first zero unit; the stand-in does the same.
    return m_listener->OnCopyData(dataWord, text.substr(0, text.find(u'\0')), sender);
}

std::u16string StandInHostLink::WindowText(platform::WindowHandle window) const {
    const auto it = m_texts.find(window);
    return it == m_texts.end() ? std::u16string() : it->second;
}

} // namespace hostlink
