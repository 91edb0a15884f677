// The 16 colour registers (6-bit red, green, blue) and their display colours.
#include "platform/platform.h"

#include <array>

namespace lambro {

namespace {

// The default colours of the 16-colour VGA mode.
constexpr std::array<PaletteEntry, 16> DefaultPalette = {{
    /*  0 black         */ {0, 0, 0},
    /*  1 blue          */ {0, 0, 42},
    /*  2 green         */ {0, 42, 0},
    /*  3 cyan          */ {0, 42, 42},
    /*  4 red           */ {42, 0, 0},
    /*  5 magenta       */ {42, 0, 42},
    /*  6 brown         */ {42, 21, 0},
    /*  7 light grey    */ {42, 42, 42},
    /*  8 dark grey     */ {21, 21, 21},
    /*  9 light blue    */ {21, 21, 63},
    /* 10 light green   */ {21, 63, 21},
    /* 11 light cyan    */ {21, 63, 63},
    /* 12 light red     */ {63, 21, 21},
    /* 13 light magenta */ {63, 21, 63},
    /* 14 yellow        */ {63, 63, 21},
    /* 15 white         */ {63, 63, 63},
}};

std::array<PaletteEntry, 16> palette = DefaultPalette;

std::uint8_t To8Bit(std::uint8_t v) {
    v &= 63;
    return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

} // namespace

PaletteEntry GetPaletteEntry(int index) { return palette[static_cast<std::size_t>(index & 15)]; }

void SetPaletteEntry(int index, PaletteEntry entry) {
    entry.red &= 63;
    entry.green &= 63;
    entry.blue &= 63;
    palette[static_cast<std::size_t>(index & 15)] = entry;
}

void ResetPalette() { palette = DefaultPalette; }

void PaletteRgb(int index, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    const PaletteEntry e = GetPaletteEntry(index);
    r = To8Bit(e.red);
    g = To8Bit(e.green);
    b = To8Bit(e.blue);
}

} // namespace lambro
