// The 8 x 8 bitmap font, indexed by code-page-437 byte: eight rows per character, top row
// first, the most significant bit the leftmost pixel. Generated at build time from the VGA
// console font of Debian's console-setup-linux (see tools/make_font.cpp).
#pragma once

#include <cstdint>

namespace lambro {

extern const std::uint8_t Font8x8[256][8];

} // namespace lambro
