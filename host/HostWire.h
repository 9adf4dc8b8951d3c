#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte forms of the host protocol on X11, shared by the system's link and the host simulator.
namespace host {

// Atom names of the protocol.
inline constexpr char kMessageAtomName[] = "OSTREVAN_MESSAGE";
inline constexpr char kReplyAtomName[] = "OSTREVAN_REPLY";
inline constexpr char kCopyDataAtomName[] = "OSTREVAN_COPYDATA";

// The text as UTF-16LE bytes followed by one zero unit.
std::string EncodeUtf16Le(std::u16string_view text);

// UTF-16LE bytes up to the first zero unit or the end; a trailing odd byte is dropped.
std::u16string DecodeUtf16Le(const std::uint8_t* bytes, std::size_t size);

} // namespace host
