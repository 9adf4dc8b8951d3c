#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "tests/support/PumpUntil.h"

// Helpers of the control tests: a parent window that records what its children send and post,
// and drawing a window into a picture.
namespace controlstest {

struct Message {
    std::uint32_t msg = 0;
    platform::WParam wparam = 0;
    platform::LParam lparam = 0;
    friend bool operator==(const Message&, const Message&) = default;
};

// A top-level window that records the messages listed in watched, in order of arrival.
class Recorder : public platform::Window {
public:
    explicit Recorder(std::vector<std::uint32_t> watched) : m_watched(std::move(watched)) {}
    ~Recorder() override { Destroy(); }

    // A hidden recorder keeps the window system from painting its children by itself, so
    // that only the paints a test asks for happen.
    enum class Shown { Yes, No };
    bool Open(platform::Size size = {800, 500}, Shown shown = Shown::Yes) {
        platform::WindowStyle style = platform::WindowStyle::Popup;
        if (shown == Shown::Yes)
            style = style | platform::WindowStyle::Visible;
        return Create(nullptr, {0, 0, size.cx, size.cy}, style);
    }

    platform::LResult WindowProc(std::uint32_t msg, platform::WParam wparam,
                                 platform::LParam lparam) override {
        if (msg == kFlush) {
            m_flushed = true;
            return 0;
        }
        for (std::uint32_t watched : m_watched)
            if (watched == msg)
                m_got.push_back({msg, wparam, lparam});
        return platform::Window::WindowProc(msg, wparam, lparam);
    }

    // Delivers every message posted so far, then hands over and forgets what was recorded.
    std::vector<Message> Drain() {
        m_flushed = false;
        platform::PostMessage(Handle(), kFlush, 0, 0);
        testsupport::PumpUntil([this] { return m_flushed; });
        return std::exchange(m_got, {});
    }

private:
    static constexpr std::uint32_t kFlush = platform::kMsgUser + 4000;
    std::vector<std::uint32_t> m_watched;
    std::vector<Message> m_got;
    bool m_flushed = false;
};

// The window's client area as it paints it.
inline platform::Image Render(platform::Window& window) {
    platform::Rect client = window.ClientRect();
    platform::Image image;
    image.Create({client.Width(), client.Height()}, platform::Rgb(255, 0, 255));
    platform::Canvas canvas(image);
    window.WindowProc(platform::kMsgPaint, 0, platform::LParam(&canvas));
    return image;
}

inline bool Near(platform::Color a, platform::Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels of r (clipped to the image) for which pick holds.
template <class Pick> int CountPixels(const platform::Image& image, platform::Rect r, Pick pick) {
    int count = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.Height()); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.Width()); ++x)
            count += pick(image.Pixel(x, y)) ? 1 : 0;
    return count;
}

// True when both images have the same size and every pixel the same colour.
inline bool SamePixels(const platform::Image& a, const platform::Image& b) {
    if (a.Size() != b.Size())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

inline platform::LParam At(int x, int y) {
    return platform::PackPoint({x, y});
}

} // namespace controlstest
