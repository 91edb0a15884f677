// Canvas primitives as small pictures: which pixels each sets, clipping to the viewport,
// flood fill, captured images, text direction, the font, and the PNG picture of a canvas.
#include "platform/canvas.h"
#include "platform/canvas_png.h"
#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <zlib.h>

using namespace lambro;

namespace {

// The canvas as rows of hex digits, '.' for colour 0.
std::string Picture(const Canvas& c) {
    // Each pixel becomes one character and each row ends with '\n', so the result lines up with
    // what Rows builds; for example, colour 14 is drawn as 'e'.
    std::string s;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int p = PixelAt(c, x, y);
            s += p == 0 ? '.' : "0123456789abcdef"[p];
        }
        s += '\n';
    }
    return s;
}

// Every row gets a trailing '\n', the last one too, which is the same layout Picture produces.
std::string Rows(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) s += std::string(r) + "\n";
    return s;
}

// One picture test: the name is printed on failure, width and height size a fresh canvas, draw
// runs on it, and expected is the full Picture text.
struct PictureCase {
    const char* name;
    int width, height;
    std::function<void(Canvas&)> draw;
    std::string expected;
};

} // namespace

TEST(Canvas, PrimitivesSetExactlyTheirPixels) {
    const PictureCase cases[] = {
        {"line_horizontal_with_reversed_ends", 6, 3,
         [](Canvas& c) {
             SetColour(c, 4);
             // The ends are given right to left, yet columns 1 to 4 are set, so both end points
             // are included whatever their order.
             Line(c, 4, 1, 1, 1);
         },
         Rows({"......", ".4444.", "......"})},
        {"line_diagonal", 5, 5,
         [](Canvas& c) {
             SetColour(c, 2);
             Line(c, 0, 0, 4, 4);
         },
         Rows({"2....", ".2...", "..2..", "...2.", "....2"})},
        {"line_thick_horizontal_is_three_rows", 6, 5,
         [](Canvas& c) {
             SetColour(c, 3);
             // Thickness 3 widens a horizontal line by one row above and one below: y 2 becomes
             // rows 1 to 3, over the same columns 1 to 4.
             SetLineThickness(c, 3);
             Line(c, 1, 2, 4, 2);
         },
         Rows({"......", ".3333.", ".3333.", ".3333.", "......"})},
        {"line_thick_vertical_is_three_columns", 5, 5,
         [](Canvas& c) {
             SetColour(c, 3);
             SetLineThickness(c, 3);
             Line(c, 2, 1, 2, 3);
         },
         Rows({".....", ".333.", ".333.", ".333.", "....."})},
        {"thickness_other_than_1_or_3_is_ignored", 5, 3,
         [](Canvas& c) {
             SetColour(c, 3);
             // A thickness of 8 draws like thickness 1, a single row.
             SetLineThickness(c, 8);
             Line(c, 0, 1, 4, 1);
         },
         Rows({".....", "33333", "....."})},
        {"moveto_linerel_chain_moves_the_current_point", 5, 4,
         [](Canvas& c) {
             SetColour(c, 5);
             MoveTo(c, 0, 0);
             // The first LineRel starts at the MoveTo point (0,0) and ends at (3,0); that end
             // becomes the start of the second, which reaches (3,2).
             LineRel(c, 3, 0);
             LineRel(c, 0, 2);
         },
         Rows({"5555.", "...5.", "...5.", "....."})},
        {"rectangle_outline", 6, 5,
         [](Canvas& c) {
             SetColour(c, 7);
             Rectangle(c, 1, 1, 4, 3);
         },
         Rows({"......", ".7777.", ".7..7.", ".7777.", "......"})},
        {"rectangle_thick_has_full_corners", 11, 10,
         [](Canvas& c) {
             SetColour(c, 3);
             SetLineThickness(c, 3);
             // Each edge grows by one pixel on both sides: x 2..8 fills columns 1..9, and the hole
             // is columns 4..6 on rows 4..5, with the corners filled solid.
             Rectangle(c, 2, 2, 8, 7);
         },
         Rows({"...........", ".333333333.", ".333333333.", ".333333333.", ".333...333.",
               ".333...333.", ".333333333.", ".333333333.", ".333333333.", "..........."})},
        {"bar_with_reversed_corners_includes_both", 6, 4,
         [](Canvas& c) {
             SetFillColour(c, 9);
             // Bar uses the fill colour, not the line colour, and fills x 1..4 by y 1..2 with the
             // corners given in either order.
             Bar(c, 4, 2, 1, 1);
         },
         Rows({"......", ".9999.", ".9999.", "......"})},
        {"circle_radius_2", 7, 7,
         [](Canvas& c) {
             SetColour(c, 14);
             // Around centre (3,3) the outline spans rows 1 and 5 over columns 2..4, and columns 1
             // and 5 over rows 2..4.
             Circle(c, 3, 3, 2);
         },
         Rows({".......", "..eee..", ".e...e.", ".e...e.", ".e...e.", "..eee..", "......."})},
        {"circle_radius_0_is_one_pixel", 3, 3,
         [](Canvas& c) {
             SetColour(c, 1);
             Circle(c, 1, 1, 0);
         },
         Rows({"...", ".1.", "..."})},
        {"fill_ellipse_outline_in_colour_inside_in_fill_colour", 7, 5,
         [](Canvas& c) {
             SetColour(c, 11);
             SetFillColour(c, 3);
             // Radii 3 and 2 around (3,2) put the outline on the canvas edges; only the pixels
             // strictly inside take fill colour 3.
             FillEllipse(c, 3, 2, 3, 2);
         },
         Rows({".bbbbb.", "b33333b", "b33333b", "b33333b", ".bbbbb."})},
        {"pixels_and_viewport_offset", 5, 4,
         [](Canvas& c) {
             // PutPixel coordinates are relative to the viewport origin (1,1), so (0,0) lands at
             // (1,1) and (2,1) lands at (3,2).
             SetViewport(c, 1, 1, 3, 2, true);
             PutPixel(c, 0, 0, 6);
             PutPixel(c, 2, 1, 6);
         },
         Rows({".....", ".6...", "...6.", "....."})},
        {"clipping_keeps_lines_inside_the_viewport", 6, 5,
         [](Canvas& c) {
             SetViewport(c, 1, 1, 4, 3, true);
             SetColour(c, 12);
             // Relative y 1 is canvas row 2; relative x -5..20 is canvas x -4..21, clipped to the
             // viewport columns 1..4.
             Line(c, -5, 1, 20, 1);
         },
         Rows({"......", "......", ".cccc.", "......", "......"})},
        {"clipping_off_draws_beyond_the_viewport", 6, 4,
         [](Canvas& c) {
             SetViewport(c, 2, 1, 3, 2, false);
             SetColour(c, 12);
             // With clipping off the origin (2,1) still shifts the line, giving x 0..7 on row 1;
             // only the canvas edge stops it at 6 columns.
             Line(c, -2, 0, 5, 0);
         },
         Rows({"......", "cccccc", "......", "......"})},
        {"bar_is_clipped_too", 5, 4,
         [](Canvas& c) {
             SetViewport(c, 0, 0, 2, 1, true);
             SetFillColour(c, 10);
             // A bar far larger than the canvas is cut down to the 3 by 2 viewport.
             Bar(c, -3, -3, 9, 9);
         },
         Rows({"aaa..", "aaa..", ".....", "....."})},
        {"clear_viewport_clears_only_the_viewport", 4, 3,
         [](Canvas& c) {
             SetFillColour(c, 15);
             Bar(c, 0, 0, 3, 2);
             SetViewport(c, 1, 1, 2, 1, true);
             // Clearing writes colour 0 over the viewport (1,1)-(2,1) even though the fill colour
             // is 15; the pixels around it keep their f.
             ClearViewport(c);
         },
         Rows({"ffff", "f..f", "ffff"})},
    };
    // Colour, thickness and viewport are set through the canvas, so each case starts from a new
    // MakeCanvas and inherits nothing from earlier cases.
    for (const auto& tc : cases) {
        Canvas c = MakeCanvas(tc.width, tc.height);
        tc.draw(c);
        EXPECT_EQ(Picture(c), tc.expected) << tc.name;
    }
}

TEST(Canvas, FloodFillStopsAtTheBorderColourAndFillsThroughOthers) {
    Canvas c = MakeCanvas(8, 6);
    SetColour(c, 7);
    Rectangle(c, 1, 1, 6, 4);
    PutPixel(c, 3, 2, 5); // another colour inside is filled over
    PutPixel(c, 0, 5, 2); // outside stays
    SetFillColour(c, 8);
    // The seed (2,2) lies inside the rectangle. The fill spreads through every colour except
    // border 7, so it paints over the 5 at (3,2), and it stops at the rectangle, so the 2 at (0,5)
    // stays.
    FloodFill(c, 2, 2, 7);
    EXPECT_EQ(Picture(c),
              Rows({"........", ".777777.", ".788887.", ".788887.", ".777777.", "2......."}));
}

TEST(Canvas, FloodFillOnTheBorderColourDoesNothingAndRespectsClipping) {
    Canvas c = MakeCanvas(6, 3);
    SetColour(c, 7);
    Line(c, 0, 1, 5, 1);
    SetFillColour(c, 8);
    // The seed is itself border colour, so the canvas must come out unchanged.
    FloodFill(c, 2, 1, 7);
    EXPECT_EQ(Picture(c), Rows({"......", "777777", "......"}));
    SetViewport(c, 0, 0, 2, 2, true);
    // Inside the clip (0,0)-(2,2) the line on row 1 walls off row 0, so only columns 0..2 of row 0
    // are filled.
    FloodFill(c, 0, 0, 7);
    EXPECT_EQ(Picture(c), Rows({"888...", "777777", "......"}));
}

TEST(Canvas, FloodFillWithoutBorderInsideTheClipFillsTheClipOnly) {
    Canvas c = MakeCanvas(6, 4);
    SetColour(c, 7);
    PutPixel(c, 5, 0, 7); // the border colour outside the clipping rectangle
    PutPixel(c, 2, 2, 3); // another colour inside is filled over
    SetFillColour(c, 8);
    SetViewport(c, 1, 1, 3, 2, true);
    // Relative (0,0) is canvas (1,1). No border pixel lies inside the clip, so the whole 3 by 2
    // clip fills, including the 3 at (2,2), and nothing outside it.
    FloodFill(c, 0, 0, 7);
    EXPECT_EQ(Picture(c), Rows({".....7", ".888..", ".888..", "......"}));
}

TEST(Canvas, FloodFillOfAWholeScreenDoesNotOverflow) {
    // A full-screen region a single fill must cover, so the fill has to handle a very long path
    // without failing.
    Canvas c = MakeCanvas(ScreenWidth, ScreenHeight);
    // A comb of vertical walls makes a long serpentine region.
    SetColour(c, 7);
    // Walls stand at x = 2, 6, 10 and so on. When x/4 is even (x = 2) the wall leaves a gap at row
    // 0; when it is odd (x = 6) the gap is at the bottom row. The gaps alternate, so the fill must
    // snake through every corridor.
    for (int x = 2; x < ScreenWidth; x += 4)
        Line(c, x, (x / 4) % 2 ? 0 : 1, x, ScreenHeight - ((x / 4) % 2 ? 2 : 1));
    SetFillColour(c, 8);
    FloodFill(c, 0, 0, 7);
    int grey = 0, zero = 0;
    for (auto p : c.pixels) {
        grey += p == 8;
        zero += p == 0;
    }
    // No pixel left at 0 means every corridor was reached through the alternating gaps.
    EXPECT_EQ(zero, 0);
    // Walls take one column in four, so more than half the screen must be grey.
    EXPECT_GT(grey, ScreenWidth * ScreenHeight / 2);
}

TEST(Canvas, CaptureThenPutBackGivesTheRegionBackExactly) {
    // A fixed seed makes the random canvas, and any failure, repeatable.
    std::mt19937 rng(7);
    Canvas c = MakeCanvas(40, 30);
    for (auto& p : c.pixels) p = static_cast<std::uint8_t>(rng() % 16);
    const Canvas original = c;
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{0, 0, 39, 29},
                 {3, 4, 10, 9},
                 {5, 5, 5, 5},
                 {10, 2, 2, 12} /* reversed */,
                 {1, 1, 6, 2} /* even width */};
    for (const auto& r : cases) {
        const auto image = GetImage(c, r.x1, r.y1, r.x2, r.y2);
        // Both sizes are inclusive and use abs, so the reversed case {10,2,2,12} is 9 wide and 11
        // high.
        const int w = std::abs(r.x2 - r.x1) + 1, h = std::abs(r.y2 - r.y1) + 1;
        EXPECT_EQ(image.size(), ImageSize(r.x1, r.y1, r.x2, r.y2));
        // The image is a 4-byte header plus (w+1)/2 bytes per row, two pixels to a byte with odd
        // widths rounded up. For example, 1,1-6,2 gives 4 + 3*2 = 10 bytes, and a single pixel
        // gives 4 + 1 = 5.
        EXPECT_EQ(image.size(), 4u + static_cast<std::size_t>((w + 1) / 2) * h);
        // The header holds width-1 and then height-1, each as two little-endian bytes.
        EXPECT_EQ(image[0] | (image[1] << 8), w - 1);
        EXPECT_EQ(image[2] | (image[3] << 8), h - 1);
        SetFillColour(c, 0);
        Bar(c, 0, 0, 39, 29);
        // The image goes back at the top-left of the region, whichever corner order it was
        // captured with.
        PutImage(c, std::min(r.x1, r.x2), std::min(r.y1, r.y2), image, PutMode::Copy);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= std::min(r.x1, r.x2) && x <= std::max(r.x1, r.x2) &&
                                    y >= std::min(r.y1, r.y2) && y <= std::max(r.y1, r.y2);
                // ASSERT stops at the first wrong pixel instead of reporting up to 1200 of them.
                ASSERT_EQ(PixelAt(c, x, y), inside ? PixelAt(original, x, y) : 0) << x << "," << y;
            }
        // The canvas is restored so that each case captures from the same random picture.
        c = original;
    }
}

TEST(Canvas, InvertedPutBackMapsEachColourToFifteenMinusIt) {
    Canvas c = MakeCanvas(16, 1);
    for (int x = 0; x < 16; ++x) PutPixel(c, x, 0, x);
    const auto image = GetImage(c, 0, 0, 15, 0);
    // Invert writes 15 minus each captured colour, so 0 becomes 15 and 3 becomes 12.
    PutImage(c, 0, 0, image, PutMode::Invert);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(PixelAt(c, x, 0), 15 - x);
}

TEST(Canvas, PutBackIsClippedToTheViewportAndCaptureReadsZeroBeyondTheCanvas) {
    Canvas c = MakeCanvas(6, 4);
    SetFillColour(c, 9);
    Bar(c, 0, 0, 5, 3);
    SetViewport(c, 0, 2, 5, 3, true);
    // The viewport origin (0,2) shifts capture coordinates, so image rows 0..3 are canvas rows
    // 2..5.
    const auto image = GetImage(c, 0, 0, 5, 3); // rows 2..5 of the canvas; 4 and 5 do not exist
    // A width of 6 packs into 3 bytes per row, so offset 4 + 3 is the first byte of image row 1,
    // holding two pixels of colour 9.
    EXPECT_EQ(image[4 + 3 * 1], 0x99);          // canvas row 3
    // Image row 2 is canvas row 4, which does not exist; it is captured as zeros.
    EXPECT_EQ(image[4 + 3 * 2], 0x00);          // beyond the canvas
    SetViewport(c, 0, 0, 5, 3, true);
    SetFillColour(c, 1);
    Bar(c, 0, 0, 5, 3);
    SetViewport(c, 1, 1, 3, 2, true);
    // Relative (-1,-1) with origin (1,1) puts the image at canvas (0,0). Only the clip shows it:
    // row 1 gets the 9s from image row 1 and row 2 gets the zeros from image row 2.
    PutImage(c, -1, -1, image, PutMode::Copy); // covers the whole canvas, shows only the viewport
    EXPECT_EQ(Picture(c), Rows({"111111", "199911", "1...11", "111111"}));
}

TEST(Canvas, CapturesAbove64KBAreRefusedAndTheLargestRegionFits) {
    Canvas c = MakeCanvas(ScreenWidth, ScreenHeight);
    // 401 wide needs 201 bytes per row, so 4 + 201*301 = 60505 bytes; 640 by 161 gives 4 + 320*161
    // = 51524.
    EXPECT_LE(ImageSize(0, 0, 400, 300), MaxImageBytes); // reflection list window, 401 x 301
    EXPECT_LE(ImageSize(0, 0, 639, 160), MaxImageBytes); // the tallest snapshot band
    EXPECT_NO_THROW(GetImage(c, 0, 0, 400, 300));
    // The full 640 by 480 screen needs 4 + 320*480 = 153604 bytes, above the limit, so capture
    // throws.
    EXPECT_THROW(GetImage(c, 0, 0, 639, 479), std::logic_error);
    // The header says 2 by 2, which needs 4 + 1*2 = 6 bytes; only 5 are given, so PutImage throws.
    EXPECT_THROW(PutImage(c, 0, 0, std::vector<std::uint8_t>{1, 0, 1, 0, 0}, PutMode::Copy),
                 std::invalid_argument);
}

TEST(Canvas, HorizontalTextHasItsPointAtTheTopLeft) {
    Canvas c = MakeCanvas(20, 10);
    SetColour(c, 15);
    OutTextXY(c, 2, 1, "A");
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
            EXPECT_EQ(PixelAt(c, 2 + gx, 1 + gy) != 0, (Font8x8['A'][gy] & (0x80 >> gx)) != 0);
    int lit = 0;
    for (auto p : c.pixels) lit += p != 0;
    int glyphBits = 0;
    // The count of set glyph bits must equal the count of lit pixels, which proves nothing was
    // drawn outside the 8 by 8 cell.
    for (auto row : Font8x8['A']) glyphBits += __builtin_popcount(row);
    EXPECT_EQ(lit, glyphBits); // nothing outside the character cell
}

TEST(Canvas, VerticalTextReadsUpwardFromItsCorner) {
    Canvas c = MakeCanvas(12, 20);
    SetColour(c, 15);
    SetTextDirection(c, TextDirection::Vertical);
    OutTextXY(c, 2, 1, "AB"); // box: x 2-9, y 1-16; "A" at the bottom (y 9-16), "B" above
    const struct {
        unsigned char ch;
        int top;
    } cells[] = {{'A', 9}, {'B', 1}};
    for (const auto& cell : cells) {
        // Turning the cell a quarter clockwise gives the upright glyph back.
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx) {
                // Glyph row gy is drawn as column 2+gy and glyph column gx as row top+7-gx, so the
                // left of each glyph lies at the bottom of its cell.
                const bool lit = PixelAt(c, 2 + gy, cell.top + 7 - gx) != 0;
                EXPECT_EQ(lit, (Font8x8[cell.ch][gy] & (0x80 >> gx)) != 0) << cell.ch << gx << gy;
            }
    }
    // Rows 0 and 17 lie just outside the box y 1..16 and must stay blank.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(PixelAt(c, x, 0) + PixelAt(c, x, 17), 0);
}

TEST(Font, TheProgramsCharactersHaveTheirGlyphs) {
    // Every character the program's texts use has a glyph; the blank has none.
    for (int code : {21, 26, 27, 143, 224, 225, 231, 233}) {
        int bits = 0;
        // Rows are unsigned, so their sum is positive exactly when some row has a bit set.
        for (auto row : Font8x8[code]) bits += row;
        EXPECT_GT(bits, 0) << code;
    }
    for (int code = 33; code <= 175; ++code) {
        int bits = 0;
        for (auto row : Font8x8[code]) bits += row;
        EXPECT_GT(bits, 0) << code;
    }
    // The blank, code 32, must have every row zero.
    for (auto row : Font8x8[32]) EXPECT_EQ(row, 0);
    // The shapes of theta (the capital O with a bar across), alpha, A-ring and the arrows.
    const struct {
        int code;
        std::uint8_t rows[8];
    } shapes[] = {
        {233, {0x7C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x7C, 0x00}},
        {224, {0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00}},
        {143, {0x38, 0x00, 0x7C, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}},
        {26, {0x00, 0x18, 0x0C, 0xFE, 0x0C, 0x18, 0x00, 0x00}},
        {27, {0x00, 0x30, 0x60, 0xFE, 0x60, 0x30, 0x00, 0x00}},
    };
    for (const auto& s : shapes)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(Font8x8[s.code][r], s.rows[r]) << s.code << " row " << r;
}

TEST(Font, ThetaCannotBeReadAsZeroOrO) {
    // Theta has the outline of O, as wide as the other capitals, and a bar that reaches the
    // outline on both sides; the zero's mark stops short of it and O has none.
    const auto width = [](int code) {
        std::uint8_t all = 0;
        // OR-ing all rows marks every column the glyph uses in any row; counting those bits gives
        // its width, so an OR of 0xFE is 7 wide.
        for (auto row : Font8x8[code]) all |= row;
        int w = 0;
        for (int bit = 0; bit < 8; ++bit) w += (all >> bit) & 1;
        return w;
    };
    for (int capital : {'A', 'H', 'O'}) EXPECT_EQ(width(233), width(capital)) << char(capital);
    int differFromZero = 0, differFromO = 0;
    for (int r = 0; r < 8; ++r) {
        // Each row that differs from the other glyph adds one.
        differFromZero += Font8x8[233][r] != Font8x8['0'][r];
        differFromO += Font8x8[233][r] != Font8x8['O'][r];
    }
    EXPECT_GE(differFromZero, 3); // more than the middle row: another outline
    EXPECT_EQ(differFromO, 1);    // the bar alone
    EXPECT_EQ(Font8x8[233][3], 0xFE);
    EXPECT_NE(Font8x8['0'][3], 0xFE);
}

TEST(Png, TheWrittenPictureDecodesToTheCanvasAndPalette) {
    Canvas c = MakeCanvas(7, 5);
    for (std::size_t i = 0; i < c.pixels.size(); ++i)
        c.pixels[i] = static_cast<std::uint8_t>(i % 16);
    const std::string path = ::testing::TempDir() + "canvas_test.png";
    ASSERT_TRUE(WriteCanvasPng(c, path));
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is removed as soon as it is read, so no later assertion failure can leave it
    // behind.
    std::remove(path.c_str());
    // The fixed 8-byte PNG signature must open the file.
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) |
               std::uint32_t(std::uint8_t(png[at + 3]));
    };
    std::map<std::string, std::string> chunks;
    std::vector<std::string> order;
    // Each chunk is length (4), type (4), data and CRC (4), 12 bytes plus its data; the loop ends
    // once fewer than 12 bytes remain.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(at);
        const std::string type = png.substr(at + 4, 4);
        const std::string data = png.substr(at + 8, length);
        // The CRC covers the type and the data but not the length field.
        const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
        EXPECT_EQ(be32(at + 8 + length), static_cast<std::uint32_t>(crc)) << type;
        // Data of the same type is joined, so several IDAT chunks form one zlib stream.
        chunks[type] += data;
        order.push_back(type);
        at += 12 + length;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    // Width 7 and height 5 as big-endian values, bit depth 8, colour type 3 (palette), then zero
    // compression, filter and interlace bytes.
    EXPECT_EQ(chunks["IHDR"], std::string("\0\0\0\x07\0\0\0\x05\x08\x03\0\0\0", 13));
    // The palette holds 16 colours of 3 bytes each.
    ASSERT_EQ(chunks["PLTE"].size(), 48u);
    EXPECT_EQ(chunks["PLTE"].substr(0, 3), std::string("\0\0\0", 3));            // black
    EXPECT_EQ(chunks["PLTE"].substr(8 * 3, 3), std::string("\x55\x55\x55", 3));  // dark grey
    EXPECT_EQ(chunks["PLTE"].substr(15 * 3, 3), std::string("\xff\xff\xff", 3)); // white
    // Each row is one filter byte plus 7 pixel bytes, so 8 * 5 = 40 bytes in all.
    std::string raw(5 * 8, '\0');
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                         reinterpret_cast<const Bytef*>(chunks["IDAT"].data()),
                         chunks["IDAT"].size()),
              Z_OK);
    ASSERT_EQ(rawSize, 40u);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(raw[static_cast<std::size_t>(y) * 8], 0); // filter: none
        // Each pixel is stored as its palette index, the colour number itself.
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(raw[static_cast<std::size_t>(y) * 8 + 1 + x], PixelAt(c, x, y))
                << x << "," << y;
    }
}
