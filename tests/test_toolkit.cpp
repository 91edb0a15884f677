// The screen toolkit on the headless screen: panels and boxes where they belong, centred
// texts, region slots, pauses, the beep and the fade.
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/screen_fixture.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

using namespace lambro;

namespace {

// Every test starts from a fresh headless screen, so nothing one test draws shows in the next.
class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override { lambro::testing::StartScreenTest(); }
};

int At(int x, int y) { return PixelAt(Screen(), x, y); }

// Leftmost lit column of a text's first character cell in the given colour, searched in a row band.
int LeftmostOfColour(int colour, int y1, int y2, int x1, int x2) {
    // Columns are the outer loop, so the leftmost column holding the colour anywhere in the row
    // band wins.
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (At(x, y) == colour) return x;
    // -1 when the colour is nowhere in the area.
    return -1;
}

} // namespace

// The frame runs from (100,50) to (160,70), and the shadow is that rectangle moved 3 pixels right
// and down, visible only beyond the panel.
TEST_F(ToolkitTest, ShadowPanelDrawsShadowFrameFillAndDarkInnerEdge) {
    FillBar(0, 0, 639, 479, 8);
    ShadowPanel(100, 50, 60, 20, 1, 9, 1);
    const struct {
        int x, y, colour;
        const char* what;
    } pixels[] = {
        {163, 73, 0, "shadow corner 3 down and right"},
        {103, 73, 0, "shadow under the bottom edge"},
        {102, 72, 8, "background left of the shadow"},
        {100, 50, 9, "frame corner"},
        {160, 70, 9, "opposite frame corner"},
        {101, 51, 1, "fill"},
        {158, 68, 1, "last fill pixel"},
        {159, 69, 0, "dark inner edge corner"},
        {101, 69, 0, "dark edge along the bottom"},
        {159, 51, 0, "dark edge along the right"},
        {164, 74, 8, "beyond the shadow"},
    };
    for (const auto& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
}

TEST_F(ToolkitTest, ShadowPanelWithAnOddThicknessKeepsTheThicknessInForce) {
    SetLineThickness(3);
    ShadowPanel(100, 100, 60, 30, 8, 7, 8);
    EXPECT_EQ(GetLineThickness(), 3);
    // A thickness of 3 spreads the outline one pixel either side of the frame line.
    EXPECT_EQ(At(99, 115), 7); // the thick outline reaches one pixel outside
    ShadowPanel(300, 100, 60, 30, 1, 7, 8);
    EXPECT_EQ(At(299, 115), 0);
}

TEST_F(ToolkitTest, CentredShadowTextUsesRoundedOffsetAndBlackShadow) {
    FillBar(0, 0, 639, 479, 8);
    CentredShadowText(540, 640, 4, 2, "EXIT"); // off = round((100 - 32) / 2) = 34
    EXPECT_EQ(LeftmostOfColour(2, 4, 11, 540, 640), 575 + 0 /* first lit column of E */);
    // The shadow lies one pixel right of and one row below the text, in colour 0.
    EXPECT_EQ(LeftmostOfColour(0, 5, 12, 540, 640), 576);
    // off = round(-0.5 ... ) cases: halves go to the even neighbour.
    FillBar(0, 0, 639, 479, 8);
    CentredText(0, 9, 100, 15, "A");                     // (9 - 8) / 2 = 0.5 -> 0
    EXPECT_EQ(LeftmostOfColour(15, 100, 107, 0, 20), 0); // 'A' has lit pixels in its first column
    FillBar(0, 0, 639, 479, 8);
    CentredText(0, 11, 100, 15, "A"); // 1.5 -> 2
    EXPECT_EQ(LeftmostOfColour(15, 100, 107, 0, 20), 2);
}

TEST_F(ToolkitTest, CentredShadowTextWiderThanItsSpanStartsLeftOfIt) {
    FillBar(0, 0, 639, 479, 8);
    CentredShadowText(300, 310, 100, 14, "LONG TEXT"); // off = round((10 - 72) / 2) = -31
    // Starting 31 pixels left of 300 puts the text near 269: still on screen, yet left of its
    // span.
    EXPECT_GE(LeftmostOfColour(14, 100, 107, 0, 639), 0);
    EXPECT_LT(LeftmostOfColour(14, 100, 107, 0, 639), 300);
}

TEST_F(ToolkitTest, RaisedBoxAndTwoLineBoxPlaceTheirParts) {
    FillBar(0, 0, 639, 479, 7);
    RaisedBox(120, 300, 400, 40, 8, 7, 8, 0, "");
    // The box body spans x 120 to 520 and y 300 to 340; the shadow's far corner (524,344) is 4
    // pixels beyond it.
    const struct {
        int x, y, colour;
        const char* what;
    } pixels[] = {
        {118, 298, 7, "thin outer frame two pixels outside"},
        {119, 299, 8, "thick border"},
        {121, 321, 7, "bevel light on the left"},
        {519, 321, 0, "bevel dark on the right"},
        {300, 339, 0, "bevel dark along the bottom"},
        {300, 320, 8, "fill"},
        {524, 344, 0, "shadow 4 down and right"},
        {525, 345, 7, "beyond the shadow"},
    };
    for (const auto& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
    FillBar(0, 0, 639, 479, 8);
    TwoLineBox(45, 410, 100, 30, 1, 9, 1, 9, "Read", "Helpfile");
    // yc = 425: captions at y 417 and 427 in light blue.
    EXPECT_GE(LeftmostOfColour(9, 417, 424, 50, 140), 0);
    EXPECT_GE(LeftmostOfColour(9, 427, 434, 50, 140), 0);
}

TEST_F(ToolkitTest, UnfoldPanelWithLowHeightCollapsesOntoItsMiddleLine) {
    FillBar(0, 0, 639, 479, 8);
    UnfoldPanel(38, 405, 555, 30, 1, 0, 9, 11, ""); // step 0: yc = 420
    // Zero-height panels on the middle line, then the two final rectangles (frame colour 0)
    // two pixels outside and one pixel inside it.
    const int column[] = {8, 0, 0, 1, 0, 0, 8};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(At(300, 417 + k), column[k]) << 417 + k;
    EXPECT_EQ(At(37, 420), 9); // the thick left end of the zero-height panels
    FillBar(0, 0, 639, 479, 8);
    UnfoldPanel(38, 405, 555, 40, 1, 0, 9, 11, "X"); // step 1: half-height 21
    // The final rectangles lie two pixels past the half-height on either side of the middle line:
    // 425 - 23 = 402 and 425 + 23 = 448.
    EXPECT_EQ(At(300, 425 - 21 - 2), 0);
    EXPECT_EQ(At(300, 425 + 21 + 2), 0);
    EXPECT_EQ(At(300, 410), 1);
}

TEST_F(ToolkitTest, InputBoxAndGreyPanelAndSunkenFrame) {
    FillBar(0, 0, 639, 479, 1);
    // InputBox keeps RaisedBox's outer frame, bevel and 4-pixel shadow, and adds a sunken frame
    // three pixels inside, dark on the left and light on the right.
    InputBox(120, 220, 400, 40, 13);
    EXPECT_EQ(At(118, 218), 13); // outer frame
    EXPECT_EQ(At(121, 240), 7);  // bevel light
    EXPECT_EQ(At(123, 240), 0);  // sunken frame: black left
    EXPECT_EQ(At(517, 240), 7);  // sunken frame: light right
    EXPECT_EQ(At(300, 240), 8);  // grey inside
    EXPECT_EQ(At(524, 264), 0);  // shadow
    // The frame runs from (10,10) to (60,30); inside it the left edge takes 15 and the right edge,
    // at x 59, takes 0.
    GreyPanel(10, 10, 50, 20, 15, 0);
    EXPECT_EQ(At(10, 10), 8);
    EXPECT_EQ(At(11, 20), 15);
    EXPECT_EQ(At(59, 20), 0);
    EXPECT_EQ(At(60, 30), 8);
}

TEST_F(ToolkitTest, VerticalTextsReadUpwardAndLeaveTheDirectionHorizontal) {
    FillBar(0, 0, 639, 479, 8);
    VertTextUp(100, 200, 14, "AB"); // box x 100-107, y 184-199
    bool litInBox = false, litOutside = false;
    // The scan reaches past the box on every side, so a glyph drawn outside the box is caught.
    for (int y = 170; y < 215; ++y)
        for (int x = 95; x < 115; ++x) {
            const bool lit = At(x, y) == 14;
            const bool inBox = x >= 100 && x <= 107 && y >= 184 && y <= 199;
            litInBox |= lit && inBox;
            litOutside |= lit && !inBox;
        }
    EXPECT_TRUE(litInBox);
    EXPECT_FALSE(litOutside);
    EXPECT_EQ(Screen().textDirection, TextDirection::Horizontal);
    VertShadowTextUp(200, 200, 15, "AB");
    EXPECT_EQ(Screen().textDirection, TextDirection::Horizontal);
}

TEST_F(ToolkitTest, RegionSlotsGiveTheBackgroundBackAndInvertedForSlot1) {
    // Sixteen 40-pixel columns, one per colour index, make any misplaced or wrongly restored pixel
    // change the comparison.
    for (int i = 0; i < 16; ++i) FillBar(i * 40, 0, i * 40 + 39, 479, i);
    const Canvas before = Screen();
    SaveRegion(115, 215, 525, 265, 3);
    EXPECT_EQ(RegionSlots[3].size, ImageSize(115, 215, 525, 265));
    FillBar(115, 215, 525, 265, 5);
    // Only the top-left corner and the slot are given: the size comes from the saved image, and
    // the slot is emptied after the restore.
    RestoreRegion(115, 215, 3);
    EXPECT_EQ(Screen().pixels, before.pixels);
    EXPECT_TRUE(RegionSlots[3].image.empty());
    SaveRegion(0, 0, 79, 9, 1);
    // Slot 1 is used without being named, and the colours come back inverted: column 0 reads 15
    // and column 1, at x 40, reads 14.
    RestoreRegionInverted(0, 0);
    EXPECT_EQ(At(0, 0), 15);
    EXPECT_EQ(At(40, 5), 14);
    EXPECT_TRUE(RegionSlots[1].image.empty());
}

TEST_F(ToolkitTest, DrawingOperationsLeaveTheCursorAsTheyFoundIt) {
    MouseShow();
    ShadowPanel(10, 10, 50, 20, 1, 7, 8);
    RaisedBox(100, 100, 100, 40, 8, 7, 8, 0, "x");
    SaveRegion(0, 0, 10, 10, 2);
    RestoreRegion(0, 0, 2);
    CentredVertText(10, 100, 200, 14, "abc");
    EXPECT_TRUE(PointerVisible());
}

TEST_F(ToolkitTest, PausesBeepAndFade) {
    const auto t0 = VirtualTime();
    PauseSecond();
    EXPECT_EQ(VirtualTime() - t0, 1000u);
    Beep();
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(LastToneFrequency(), 5000);
    EXPECT_EQ(LastToneDuration(), 10);
    const PaletteEntry zero = GetPaletteEntry(0);
    FadeToBlack();
    // The fade takes 64 frames and leaves entries 1 to 15 black; only entry 0's red is checked to
    // be unchanged.
    EXPECT_EQ(FramesShown(), 64);
    for (int i = 1; i < 16; ++i) {
        const PaletteEntry e = GetPaletteEntry(i);
        EXPECT_EQ(e.red + e.green + e.blue, 0) << i;
    }
    EXPECT_EQ(GetPaletteEntry(0).red, zero.red);
}

TEST_F(ToolkitTest, RoundingGoesHalvesToEven) {
    const struct {
        double v;
        int r;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-31.0, -31}, {2.4999, 2}};
    // Halves go to the even neighbour on both sides of zero, as -1.5 to -2, and 2.4999, below a
    // half, goes down to 2.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
}
