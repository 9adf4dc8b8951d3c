#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/WindowHandle.h"

// The message numbers of the window layer. The numbers follow the classic window-message
// numbering so that the system's private messages (kMsgUser + n) and the host protocol agree.
namespace platform {

using LResult = std::intptr_t;

inline constexpr std::uint32_t kMsgCreate = 0x0001;
inline constexpr std::uint32_t kMsgDestroy = 0x0002;
inline constexpr std::uint32_t kMsgSize = 0x0005; // lparam: packed client size
inline constexpr std::uint32_t kMsgSetFocus = 0x0007;
inline constexpr std::uint32_t kMsgKillFocus = 0x0008;
inline constexpr std::uint32_t kMsgPaint = 0x000F; // lparam: Canvas* valid during the call
inline constexpr std::uint32_t kMsgClose = 0x0010;
inline constexpr std::uint32_t kMsgShowWindow = 0x0018; // wparam: 1 shown, 0 hidden
inline constexpr std::uint32_t kMsgCopyData = 74;
inline constexpr std::uint32_t kMsgKeyDown = 0x0100; // wparam: key code, lparam: Modifiers
inline constexpr std::uint32_t kMsgCommand = 0x0111; // wparam: id | code << 16, lparam: handle
inline constexpr std::uint32_t kMsgTimer = 0x0113;   // wparam: timer id
inline constexpr std::uint32_t kMsgVScroll = 0x0115;
inline constexpr std::uint32_t kMsgHScroll = 0x0114;
inline constexpr std::uint32_t kMsgMouseMove = 0x0200; // lparam: packed point (client)
inline constexpr std::uint32_t kMsgLButtonDown = 0x0201;
inline constexpr std::uint32_t kMsgLButtonUp = 0x0202;
inline constexpr std::uint32_t kMsgLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kMsgRButtonDown = 0x0204;
inline constexpr std::uint32_t kMsgRButtonUp = 0x0205;
inline constexpr std::uint32_t kMsgMouseWheel = 0x020A; // wparam: delta << 16, lparam: point
inline constexpr std::uint32_t kMsgMouseLeave = 0x02A3;
inline constexpr std::uint32_t kMsgUser = 1024;

// Standard dialog results and command ids.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Key codes delivered with kMsgKeyDown (the classic virtual-key numbers).
inline constexpr int kKeyBack = 0x08;
inline constexpr int kKeyTab = 0x09;
inline constexpr int kKeyReturn = 0x0D;
inline constexpr int kKeyEscape = 0x1B;
inline constexpr int kKeySpace = 0x20;
inline constexpr int kKeyPrior = 0x21;
inline constexpr int kKeyNext = 0x22;
inline constexpr int kKeyEnd = 0x23;
inline constexpr int kKeyHome = 0x24;
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;
inline constexpr int kKeyDelete = 0x2E;
inline constexpr int kKeyF2 = 0x71;
// Letters and digits use their upper-case ASCII code ('A', '0').

enum class Modifiers : unsigned { None = 0, Shift = 1, Control = 2, Alt = 4 };
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return Modifiers(unsigned(a) | unsigned(b));
}
constexpr bool HasModifier(Modifiers set, Modifiers m) {
    return (unsigned(set) & unsigned(m)) != 0;
}

// A point packed into a parameter as two signed 16-bit halves (x low, y high).
constexpr LParam PackPoint(Point p) {
    return LParam(std::uint32_t(std::uint16_t(p.x)) | (std::uint32_t(std::uint16_t(p.y)) << 16));
}
constexpr Point UnpackPoint(LParam value) {
    return {std::int16_t(std::uint32_t(value) & 0xFFFF), std::int16_t(std::uint32_t(value) >> 16)};
}

// kMsgCommand's wparam: the control or command id in the low half, the notification code above.
constexpr WParam MakeCommandParam(unsigned id, unsigned code) {
    return WParam((id & 0xFFFF) | ((code & 0xFFFF) << 16));
}
constexpr unsigned CommandId(WParam wparam) {
    return unsigned(wparam & 0xFFFF);
}
constexpr unsigned CommandCode(WParam wparam) {
    return unsigned((wparam >> 16) & 0xFFFF);
}

} // namespace platform
