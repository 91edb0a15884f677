// Hit test of the settings dialog: every box answers inside its rectangle and not on its
// border, the F-min box only while intensities are computed, the title bar always.
#include "ui/settings_hotspots.h"

#include <gtest/gtest.h>

using namespace lambro;

TEST(SettingsHotspots, EachBoxAnswersInsideAndNotOnItsBorder) {
    struct Box {
        int code, x1, x2, y1, y2; // inclusive ranges of a click strictly inside
    } boxes[] = {
        {1, 26, 84, 46, 59},      {3, 156, 214, 46, 59},    {4, 26, 214, 69, 82},
        {5, 224, 267, 46, 82},    {9, 406, 524, 69, 82},    {10, 536, 604, 46, 59},
        {11, 536, 604, 69, 82},   {15, 536, 604, 126, 159}, {19, 536, 604, 201, 234},
        {25, 26, 124, 346, 359},  {29, 536, 604, 351, 384}, {31, 148, 246, 446, 459},
        {34, 536, 604, 426, 459}, {35, 398, 402, 48, 58},   {36, 398, 402, 71, 81},
    };
    for (const auto& b : boxes) {
        EXPECT_EQ(SettingsHotspotCode(b.x1, b.y1, true), b.code);
        EXPECT_EQ(SettingsHotspotCode(b.x2, b.y2, true), b.code);
        EXPECT_EQ(SettingsHotspotCode((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, true), b.code);
        EXPECT_NE(SettingsHotspotCode(b.x1 - 1, b.y1, true), b.code) << b.code;
        EXPECT_NE(SettingsHotspotCode(b.x2 + 1, b.y2, true), b.code) << b.code;
        EXPECT_NE(SettingsHotspotCode(b.x1, b.y1 - 1, true), b.code) << b.code;
        EXPECT_NE(SettingsHotspotCode(b.x2, b.y2 + 1, true), b.code) << b.code;
    }
}

TEST(SettingsHotspots, FMinBoxOnlyWhileIntensitiesAreComputed) {
    EXPECT_EQ(SettingsHotspotCode(245, 60, true), HotFMin);
    EXPECT_EQ(SettingsHotspotCode(245, 60, false), 0);
}

TEST(SettingsHotspots, TitleBarRowsAreOkayEverywhere) {
    for (int x : {0, 300, 639}) {
        EXPECT_EQ(SettingsHotspotCode(x, 1, true), HotTitleBar);
        EXPECT_EQ(SettingsHotspotCode(x, 24, false), HotTitleBar);
        EXPECT_EQ(SettingsHotspotCode(x, 0, true), 0);
    }
    EXPECT_EQ(SettingsHotspotCode(300, 25, true), 0);
    EXPECT_EQ(SettingsHotspotCode(630, 300, true), 0);
}
