#pragma once

#include <cstdint>
#include <functional>

namespace modDraw {

/** The 16 bits of a value 0..65535 read as a signed number. */
inline std::int16_t ToSignedWord(std::int32_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

/** A colour with top byte 0x80 names a system colour (index in the low 24 bits); others are 0x00BBGGRR. */
inline std::uint32_t ResolveColor(std::uint32_t value, const std::function<std::uint32_t(int)> &systemColor)
{
    if ((value >> 24) == 0x80)
        return systemColor(static_cast<int>(value & 0xFFFFFF));
    return value;
}

/** A colour channel as a gradient vertex stores it: the byte times 256, as a signed 16-bit value. */
inline std::int16_t ChannelWord(std::uint32_t color, int shift)
{
    return ToSignedWord(static_cast<std::int32_t>(((color >> shift) & 0xFF) * 256));
}

} // namespace modDraw
