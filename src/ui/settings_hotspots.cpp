/*
 * Resolves a click in the settings dialog to a hotspot code by scanning a fixed table of inclusive
 * rectangles. The title bar band then overrides any match. The scan keeps the last match, so where
 * rectangles coincide the later entry wins: entries 21 and 38 share one rectangle, so that area
 * yields 38, the K-alpha split.
 */
#include "ui/settings_hotspots.h"

namespace lambro {

namespace {

// One hotspot: the inclusive pixel ranges of a click strictly inside its rectangle.
struct Hotspot {
    int code;
    int x1, x2, y1, y2;
};

constexpr Hotspot SettingsHotspots[] = {
    {1, 26, 84, 46, 59},      {2, 91, 149, 46, 59},     {3, 156, 214, 46, 59},
    {4, 26, 214, 69, 82},     {5, 224, 267, 46, 82},    {6, 276, 394, 46, 59},
    {7, 406, 524, 46, 59},    {8, 276, 394, 69, 82},    {9, 406, 524, 69, 82},
    {10, 536, 604, 46, 59},   {11, 536, 604, 69, 82},   {12, 26, 124, 121, 134},
    {13, 26, 214, 144, 157},  {14, 406, 504, 146, 159}, {15, 536, 604, 126, 159},
    {16, 26, 214, 219, 232},  {17, 271, 369, 221, 234}, {18, 406, 504, 221, 234},
    {19, 536, 604, 201, 234}, {20, 26, 124, 271, 284},  {21, 26, 214, 294, 307},
    {22, 271, 369, 296, 309}, {23, 406, 504, 296, 309}, {24, 536, 604, 276, 309},
    {25, 26, 124, 346, 359},  {26, 26, 214, 369, 382},  {27, 271, 369, 371, 384},
    {28, 406, 504, 371, 384}, {29, 536, 604, 351, 384}, {30, 26, 124, 446, 459},
    {31, 148, 246, 446, 459}, {32, 271, 369, 446, 459}, {33, 406, 504, 446, 459},
    {34, 536, 604, 426, 459}, {35, 398, 402, 48, 58},   {36, 398, 402, 71, 81},
    {37, 26, 214, 269, 282},  {38, 26, 214, 294, 307},
};

} // namespace

int SettingsHotspotCode(int x, int y, bool withIntensity) {
    int code = 0;
    for (const Hotspot& h : SettingsHotspots) {
        // While intensities are off, the F-min rectangle is skipped. No other entry covers it, so
        // a click there yields 0.
        if (h.code == HotFMin && !withIntensity) continue;
        if (x >= h.x1 && x <= h.x2 && y >= h.y1 && y <= h.y2) code = h.code;
    }
    // This test runs after the scan, so y 1..24 replaces any table hit. No table rectangle starts
    // above y 46.
    if (y >= 1 && y <= 24) code = HotTitleBar;
    return code;
}

} // namespace lambro
