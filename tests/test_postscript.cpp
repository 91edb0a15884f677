// PostScript writer and page: every line as the pages carry it, character for character,
// and whole pages of each kind read by Ghostscript without an error.
#include "base/postscript_writer.h"
#include "output/postscript_page.h"
#include "platform/headless.h"
#include "platform/system_clock.h"
#include "support/crlf_lines.h"
#include "support/ghostscript.h"
#include "support/temp_workdir.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

using namespace lambro;
using lambro::testing::RunGhostscript;
using lambro::testing::TempWorkdir;

using lambro::testing::CrLfLines;

namespace {

// Captures the lines that one or more writer operations write.
struct Capture {
    std::ostringstream out;
    PostScriptWriter ps;
    // Opening the stream writes its header lines, so the constructor empties the stream
    // afterwards; Take and One then see only the lines of the operations that follow.
    Capture() {
        PsOpenStream(ps, out, "", "");
        out.str("");
    }
    // CrLfLines splits the text at the CR LF line ends the writer uses. The stream is then
    // emptied, so each call returns only what was written since the previous call.
    std::vector<std::string> Take() {
        auto lines = CrLfLines(out.str());
        out.str("");
        return lines;
    }
    // Exactly one line is expected. If nothing was written, "" comes back, so the caller's
    // comparison fails instead of reading past an empty vector.
    std::string One() {
        auto lines = Take();
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? "" : lines[0];
    }
};

// Pins the clock to one fixed moment for the lifetime of the object, so page headers and feet
// carry a known time stamp. The destructor unpins it so later tests see the running clock again.
struct FixedClock {
    FixedClock() { SetFixedDateTime(DateTime{1998, 11, 3, 9, 5, 0}); }
    ~FixedClock() { ClearFixedDateTime(); }
};

// The lines written by the five definition calls, in the order PrologLinesInOrder makes them. The
// page tests expect these lines to follow the three header lines.
const std::vector<std::string> Prolog = {
    "/clipdict 8 dict def", "/cliparea", "{ clipdict begin ", "/y2 exch def /x2 exch def",
    "/y1 exch def /x1 exch def", "newpath", "x1 y1 moveto x2 y1 lineto",
    "x2 y2 lineto x1 y2 lineto", "closepath", "end", "} bind def",
    // fdisc
    "/fdisc", "{/col    exch def", " /radius exch def", " /y      exch def", " /x      exch def",
    " /r2 radius 1 add def", "col setgray x y radius 0 360 arc fill",
    "0.5 setlinewidth 0 setgray x y radius 0 360 arc stroke",
    "0.3 setlinewidth 1 setgray x y r2 0 360 arc stroke} def",
    // circle
    "/circle", "{/width  exch def", " /radius exch def", " /y      exch def", " /x      exch def",
    " /c      exch def", "c setgray width setlinewidth x y radius 0 360 arc stroke } def",
    // rectangle
    "/rectangle", "{/width  exch def", " /col    exch def", " /y2     exch def",
    " /x2     exch def", " /y1     exch def", " /x1     exch def",
    "width setlinewidth col setgray newpath  x1 y1 moveto",
    "x2 y1 lineto x2 y2 lineto x1 y2 lineto x1 y1 lineto closepath stroke } def",
    // doline
    "/doline", "{/gray   exch def", " /width  exch def", " /y2     exch def", " /x2     exch def",
    " /y1     exch def", " /x1     exch def", "gray setgray width setlinewidth",
    "newpath x1 y1 moveto x2 y2 lineto stroke} def"};

} // namespace

// ---------------------------------------------------------------------------------------
// Writer
// ---------------------------------------------------------------------------------------

TEST(PsWriter, NumberFormExamples) {
    // Each number is right-aligned to at least w characters with d decimals. The width is a
    // minimum, not a cut: 596 at width 6 gives seven characters. Negative zero prints with no
    // sign.
    struct Case {
        double x;
        int w, d;
        const char* text;
    } cases[] = {
        {596, 6, 3, "596.000"},  {1.5, 6, 3, " 1.500"},     {0, 5, 2, " 0.00"},
        {120, 4, 0, " 120"},     {-710, 6, 3, "-710.000"},  {-0.0, 6, 3, " 0.000"},
        {7.5, 8, 4, "  7.5000"}, {0.12345, 6, 3, " 0.123"},
    };
    for (const auto& c : cases) EXPECT_EQ(PsNumber(c.x, c.w, c.d), c.text) << c.x;
}

// All operations share one Capture. One() checks that each operation writes a single line and
// clears it before the next. The line cases show the number forms: four whole coordinates print as
// integers in four-character fields. A single fractional one, such as 10.5 or -3.25, switches all
// four to three decimals. The width always takes one decimal and the grey three.
TEST(PsWriter, DrawingOperationExamples) {
    Capture c;
    struct Case {
        std::function<void(PostScriptWriter&)> op;
        const char* line;
    } cases[] = {
        {[](auto& ps) { PsRectangle(ps, 260, 700, 430, 100, 0, 1.5f); },
         "260.000 700.000 430.000 100.000  0.000  1.500 rectangle"},
        {[](auto& ps) { PsLine(ps, 120, 100, 475, 700, 1, 0); },
         " 120  100  475  700 1.0 0.000  doline"},
        {[](auto& ps) { PsLine(ps, 0, 0, 10, 10, 0.5f, 0); },
         "   0    0   10   10 0.5 0.000  doline"},
        {[](auto& ps) { PsLine(ps, 0, 0, 10, 10.5f, 0.5f, 0); },
         " 0.000  0.000 10.000 10.500 0.5 0.000  doline"},
        {[](auto& ps) { PsLine(ps, -3.25f, 0, 10, 10, 0.5f, 0.5f); },
         "-3.250  0.000 10.000 10.000 0.5 0.500  doline"},
        {[](auto& ps) { PsSetFont(ps, "Times-Italic", 15); },
         "/Times-Italic findfont 15.00 scalefont setfont"},
        {[](auto& ps) { PsSetFont(ps, "Times-Roman", 5); },
         "/Times-Roman findfont 5.00 scalefont setfont"},
        {[](auto& ps) { PsRotate(ps, 90); }, "90.000 rotate"},
        {[](auto& ps) { PsTranslate(ps, 1, 200); }, " 1.000 200.000 translate"},
        {[](auto& ps) { PsTranslate(ps, 100, -710); }, "100.000 -710.000 translate"},
        {[](auto& ps) { PsCircle(ps, 10, 20, 3, 0.5f, 1); },
         " 0.500 10.000 20.000  3.000  1.000 circle"},
        {[](auto& ps) { PsDisc(ps, 100, 50, 0.5f, 0); }, "100.000 50.000  0.500  0.000 fdisc"},
        {[](auto& ps) { PsSetGray(ps, 1); }, "1.00 setgray"},
        {[](auto& ps) { PsSetGray(ps, 0); }, "0.00 setgray"},
        {[](auto& ps) { PsDefine(ps, "LM  0.00"); }, "/LM  0.00 def"},
        {[](auto& ps) { PsNewPath(ps); }, "newpath"},
        {[](auto& ps) { PsGSave(ps); }, "gsave"},
        {[](auto& ps) { PsGRestore(ps); }, "grestore"},
        {[](auto& ps) { PsWriteLine(ps, "150 100 240 700 cliparea clip"); },
         "150 100 240 700 cliparea clip"},
        {[](auto& ps) { PsTextUp(ps, 10, 20, "1 -1 0"); },
         "gsave 10.000 20.000 translate 90 rotate 0 0 moveto (1 -1 0) show grestore"},
    };
    for (const auto& k : cases) {
        k.op(c.ps);
        EXPECT_EQ(c.One(), k.line);
    }
}

// A grey above 1 writes no setgray line at all, so the text keeps whatever grey is current. A grey
// of 0 puts its setgray line before the gsave.
TEST(PsWriter, GreyAboveOneWritesNoSetgray) {
    Capture c;
    PsSetGray(c.ps, 1.01f);
    EXPECT_TRUE(c.Take().empty());
    PsText(c.ps, 50, 760, 2, "x");
    EXPECT_EQ(c.Take(),
              (std::vector<std::string>{"gsave", "50.000 760.000 moveto (x) show", "grestore"}));
    PsText(c.ps, 50, 760, 0, "x");
    EXPECT_EQ(c.Take(), (std::vector<std::string>{"0.00 setgray", "gsave",
                                                  "50.000 760.000 moveto (x) show", "grestore"}));
}

// The start x is computed on the page itself: right margin minus left margin minus the string's
// width, halved, is left on the stack for moveto. Empty text still writes every line. Grey 2,
// being above 1, drops the setgray line and leaves nine.
TEST(PsWriter, CentredTextWritesTenLinesAndNineWithoutGrey) {
    Capture c;
    PsCentredText(c.ps, 0, 598, 50, 0, "");
    EXPECT_EQ(c.Take(),
              (std::vector<std::string>{"gsave", "/LM  0.00 def", "/RM 598.00 def", "RM LM sub",
                                        "() stringwidth pop sub", "2 div ", "50.00 moveto",
                                        "0.00 setgray", "() show", "grestore"}));
    PsCentredText(c.ps, 0, 598, 40, 2, "NACL");
    EXPECT_EQ(c.Take(),
              (std::vector<std::string>{"gsave", "/LM  0.00 def", "/RM 598.00 def", "RM LM sub",
                                        "(NACL) stringwidth pop sub", "2 div ", "40.00 moveto",
                                        "(NACL) show", "grestore"}));
}

// Each backslash and each parenthesis gets one backslash before it. For example, the three
// characters a, backslash, bracket become a, two backslashes, then an escaped bracket. Empty text
// stays empty.
TEST(PsWriter, TextsEscapeBracketsAndBackslash) {
    struct Case {
        const char* text;
        const char* body;
    } cases[] = {
        {"Laue method (transmission)", "Laue method \\(transmission\\)"},
        {"CELL\\NACL", "CELL\\\\NACL"},
        {")(", "\\)\\("},
        {"a\\)", "a\\\\\\)"},
        {"", ""},
    };
    Capture c;
    for (const auto& k : cases) {
        EXPECT_EQ(PsEscape(k.text), k.body);
        // A whole-number 0 prints as " 0.000" in a six-character field here, which the expected
        // prefix depends on.
        PsTextUp(c.ps, 0, 0, k.text);
        EXPECT_EQ(c.One(), std::string("gsave  0.000  0.000 translate 90 rotate 0 0 moveto (") +
                               k.body + ") show grestore");
    }
}

TEST(PsWriter, PrologLinesInOrder) {
    Capture c;
    PsDefineClipArea(c.ps);
    PsDefineDisc(c.ps);
    PsDefineCircle(c.ps);
    PsDefineRectangle(c.ps);
    PsDefineLine(c.ps);
    EXPECT_EQ(c.Take(), Prolog);
}

// The file name uses backslashes but lands at PS/test.ps. The header's first line is "%!" plus two
// spaces plus the first text as given, leading spaces included. The second line is "%" plus three
// spaces, then the fixed bounding box line.
TEST(PsWriter, OpenWritesHeaderAndShowPageClosesTheFile) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    PostScriptWriter ps;
    ASSERT_TRUE(PsOpen(ps, "PS\\test.ps", " first ", "second"));
    EXPECT_TRUE(PsIsOpen(ps));
    PsNewPath(ps);
    // Showing the page writes showpage and closes the file; PsIsOpen is false afterwards.
    EXPECT_TRUE(PsShowPage(ps));
    EXPECT_FALSE(PsIsOpen(ps));
    EXPECT_EQ(dir.ReadFile("PS/test.ps"),
              "%!   first \r\n%   second\r\n%%BoundingBox 0 0 598 840\r\nnewpath\r\nshowpage\r\n");
    // Reopening the same path replaces the content.
    ASSERT_TRUE(PsOpen(ps, "ps\\TEST.PS", "a", "b"));
    // The reopened name differs in case from the first ("ps\\TEST.PS") yet the check reads
    // PS/test.ps, which now holds only the new content.
    EXPECT_TRUE(PsShowPage(ps));
    EXPECT_EQ(dir.ReadFile("PS/test.ps"),
              "%!  a\r\n%   b\r\n%%BoundingBox 0 0 598 840\r\nshowpage\r\n");
}

// ---------------------------------------------------------------------------------------
// Page
// ---------------------------------------------------------------------------------------

TEST(PsPage, DiffractogramRulerFrom10To90) {
    Capture c;
    // The ruler spans 600 points, so a degree is 600 / 80 = 7.5 points. That gives 81 one-degree
    // ticks (both ends included) and a return of 81 x 7.5 = 607.5. It also gives 8 long ticks
    // every 75 points and 16 middle ticks every 37.5 points. The start is a multiple of 10, so the
    // first long tick lies 10 degrees (75 points) above it.
    PsDiffractogramRuler(c.ps, 10, 90);
    std::vector<std::string> expected = {
        "/Diffractogramm_Ruler", "{gsave 0.2 setlinewidth 0 setgray",
        "  81{490 100 moveto -2 0 rlineto stroke 0   7.5000 translate } repeat 0 -607.5000 "
        "translate",
        "0  75.0000 translate",
        "   8{490 100 moveto -8 0 rlineto stroke 0  75.0000 translate } repeat 0 -600.0000 "
        "translate",
        "-75.0000 translate", "0  37.5000 translate",
        "  16{490 100 moveto -4 0 rlineto stroke 0  37.5000 translate } repeat grestore } def",
        "0 Diffractogramm_Ruler",
        // empty centred text
        "gsave", "/LM  0.00 def", "/RM 598.00 def", "RM LM sub", "() stringwidth pop sub", "2 div ",
        "50.00 moveto", "0.00 setgray", "() show", "grestore",
        // labels
        "gsave", "90.000 rotate", " 0.000 -502.000 translate",
        "/Times-Roman findfont 10.00 scalefont setfont", "0.00 setgray", "gsave",
        "100.000  0.000 moveto (10.000 ) show", "grestore", "0.00 setgray", "gsave",
        "380.000  0.000 moveto (2-Theta) show", "grestore", "0.00 setgray", "gsave",
        "670.000  0.000 moveto (90.000 ) show", "grestore",
        // the values of the 10-degree ticks in a row beside the ruler, each centred on its tick
        "/Times-Roman findfont 7.00 scalefont setfont"};
    // Each value is centred on its tick at 100 points plus 7.5 points a degree minus 3.5. For 20
    // degrees that is 171.5, written as the integer 171 followed by ".500". Integer division is
    // exact here because each (degrees - 10) x 15 is a multiple of 150.
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        const int x = 100 + (degrees - 10) * 15 / 2 - 4; // and a half
        for (const std::string& line :
             {std::string("0.00 setgray"), std::string("gsave"),
              std::to_string(x) + ".500 -9.000 moveto (" + std::to_string(degrees) + ") show",
              std::string("grestore")})
            expected.push_back(line);
    }
    // Closes the gsave opened before the labels' rotation and translation.
    expected.push_back("grestore");
    EXPECT_EQ(c.Take(), expected);
}

// The step is 600 points divided by the range in degrees: here 600 / 20 = 30. The first long tick
// lies a10 degrees above the start, and the first middle tick a5 degrees above it.
TEST(PsPage, DiffractogramRulerTickPlacement) {
    Capture c;
    // A start on a multiple of 10: the first long tick stands 10 degrees above it.
    PsDiffractogramRuler(c.ps, 20, 40);
    auto lines = c.Take();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[3], "0 300.0000 translate"); // a10 = 10, step 30
    EXPECT_EQ(lines[6], "0 150.0000 translate"); // a5 = 5
    // A start of 23: long tick 7 degrees above it, short tick 2 degrees above it.
    PsDiffractogramRuler(c.ps, 23, 43);
    lines = c.Take();
    // 23 leaves remainder 3 on division by 10, so the first long tick is 10 - 3 = 7 degrees up: 7
    // x 30 = 210 points.
    EXPECT_EQ(lines[3], "0 210.0000 translate");
    // The offset of the first long tick is taken back before the middle ticks are placed from the
    // start again.
    EXPECT_EQ(lines[5], "-210.0000 translate");
    // 23 leaves remainder 3 on division by 5, so 5 - 3 = 2 degrees: 2 x 30 = 60 points.
    EXPECT_EQ(lines[6], "0  60.0000 translate");
    // A negative start keeps the sign of the remainder: R = -3, a10 = 13, a5 = 8.
    PsDiffractogramRuler(c.ps, -3, 57);
    lines = c.Take();
    // The range is 60 degrees, so 10 points a degree. The remainder -3 gives a10 = 10 - (-3) = 13,
    // that is 130 points.
    EXPECT_EQ(lines[3], "0 130.0000 translate");
    // Likewise a5 = 5 - (-3) = 8, giving 80 points.
    EXPECT_EQ(lines[6], "0  80.0000 translate");
    // A range of 8 degrees or less has no long ticks.
    PsDiffractogramRuler(c.ps, 30, 38);
    lines = c.Take();
    // 600 / 8 = 75 points a degree, so the 10-degree step is 750. Zero repeats send the pen back
    // by 0 x 750, printed with its sign as -0.0000.
    EXPECT_EQ(lines[4], "   0{490 100 moveto -8 0 rlineto stroke 0 750.0000 translate } repeat "
                        "0 -0.0000 translate");
    // End below start: the absolute range is used.
    PsDiffractogramRuler(c.ps, 90, 10);
    lines = c.Take();
    // |10 - 90| = 80 degrees, so the ruler again has 81 one-degree ticks.
    EXPECT_EQ(lines[2].substr(0, 4), "  81");
}

// A start of 20 with ends of 20, 20.4 and 19.6 gives a range that rounds to 0 degrees, so no ruler
// is defined or called. The end label still shows the end with three decimals.
TEST(PsPage, DiffractogramRangeRoundingToZeroWritesNoRuler) {
    Capture c;
    struct Case {
        float end;
        const char* label;
    } cases[] = {{20.0f, "20.000 "}, {20.4f, "20.400 "}, {19.6f, "19.600 "}};
    for (const auto& k : cases) {
        PsDiffractogramRuler(c.ps, 20, k.end);
        auto lines = c.Take();
        for (const auto& line : lines)
            EXPECT_EQ(line.find("Diffractogramm_Ruler"), std::string::npos) << line;
        // The empty centred text and the labels are still written.
        ASSERT_EQ(lines.size(), 27u);
        EXPECT_EQ(lines.front(), "gsave");
        // Counted from the end, this is the end label's moveto-show line; two grestore lines
        // follow it.
        EXPECT_EQ(lines[lines.size() - 3],
                  std::string("670.000  0.000 moveto (") + k.label + ") show");
    }
}

// Takes no range: 180 ticks every 3.3333 points, 36 every 16.666 and 19 every 33.333, each over
// 600 points.
TEST(PsPage, DebyeRulerLines) {
    Capture c;
    PsDebyeRuler(c.ps);
    EXPECT_EQ(c.Take(),
              (std::vector<std::string>{
                  "/Debye_Ruler", "{gsave 0.2 setlinewidth 0 setgray",
                  "180{440 100 moveto -2 0 rlineto stroke 0 3.3333 translate } repeat 0 -600 "
                  "translate",
                  "36 {440 100 moveto -3.5 0 rlineto stroke 0 16.666 translate } repeat 0 -600 "
                  "translate",
                  "19 {440 100 moveto -5 0 rlineto stroke 0 33.333 translate } repeat grestore } "
                  "def",
                  "0 Debye_Ruler"}));
}

// The name is the part after the last backslash, up to the first dot. A name without a dot, or
// with nothing before the dot, gives "". The extension's case does not matter.
TEST(PsPage, StructureNameOfTheFoot) {
    struct Case {
        const char* cell;
        const char* name;
    } cases[] = {
        {"CELL\\QUARTZ.cel", "QUARTZ"},
        {"CELL\\NACL.CEL", "NACL"},
        {"CELL\\NACL", ""},
        {"", ""},
        {"CELL\\.cel", ""},
        {"CELL\\a.b.cel", "a"},
    };
    for (const auto& k : cases) EXPECT_EQ(PsStructureName(k.cell), k.name) << k.cell;
}

// ps_file_name is left unset and the page is read from PS/diff_sim.ps. Begin writes the header,
// the prolog, a gsave, the 15-point title and the translation to the pattern. End closes the
// pattern's state and writes the foot: the structure name centred at height 50 and the time stamp
// at height 40.
TEST(PsPage, LauePageLineByLine) {
    FixedClock clock;
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    PsPageContext page;
    page.method = 1;
    page.cell_file_name = "CELL\\QUARTZ.cel";
    PostScriptWriter ps;
    ASSERT_TRUE(PsBeginPage(ps, page, 1, "Laue method (transmission)").ok());
    PsDisc(ps, 100, 50, 0.5f, 0);
    ASSERT_TRUE(PsEndPage(ps, page).ok());
    std::vector<std::string> expected = {"%!   Created By Anvell's LAMBRO ",
                                         "%   (09:05/3.11.1998)", "%%BoundingBox 0 0 598 840"};
    expected.insert(expected.end(), Prolog.begin(), Prolog.end());
    for (const char* line : {"gsave",
                             "/Times-Italic findfont 15.00 scalefont setfont",
                             "0.00 setgray",
                             "gsave",
                             "50.000 760.000 moveto (Laue method \\(transmission\\)) show",
                             "grestore",
                             " 1.000 200.000 translate",
                             "/Times-Roman findfont 5.00 scalefont setfont",
                             "100.000 50.000  0.500  0.000 fdisc",
                             "grestore",
                             "/Times-BoldItalic findfont 10.00 scalefont setfont",
                             "gsave",
                             "/LM  0.00 def",
                             "/RM 598.00 def",
                             "RM LM sub",
                             "(QUARTZ) stringwidth pop sub",
                             "2 div ",
                             "50.00 moveto",
                             "0.00 setgray",
                             "(QUARTZ) show",
                             "grestore",
                             "/Times-Roman findfont 5.00 scalefont setfont",
                             "gsave",
                             "/LM  0.00 def",
                             "/RM 598.00 def",
                             "RM LM sub",
                             "(\\(09:05/3.11.1998\\)) stringwidth pop sub",
                             "2 div ",
                             "40.00 moveto",
                             "0.00 setgray",
                             "(\\(09:05/3.11.1998\\)) show",
                             "grestore",
                             "showpage"})
        expected.push_back(line);
    // The whole file is compared line by line, each line ended by CR LF.
    EXPECT_EQ(CrLfLines(dir.ReadFile("PS/diff_sim.ps")), expected);
}

// Display mode 1 is the Debye-Scherrer film and 2 the diffractogram. Each sets its own clip area,
// the same 90-degree turn, its own translation, a frame of its own line width and its own ruler
// definition.
TEST(PsPage, PowderPagesSetClipTurnAndFrame) {
    FixedClock clock;
    struct Case {
        int mode;
        std::vector<std::string> setup;
        std::string frame;
        std::string ruler;
    } cases[] = {
        {1,
         {"150 100 240 700 cliparea clip", "90.000 rotate", "100.000 -233.000 translate",
          "0 0 moveto 0 0 rlineto stroke"},
         "260.000 700.000 430.000 100.000  0.000  1.500 rectangle",
         "/Debye_Ruler"},
        {2,
         {"120 100 475 700 cliparea clip", "90.000 rotate", "100.000 -710.000 translate",
          "0 0 moveto 0 0 rlineto stroke"},
         "120.000 700.000 475.000 100.000  0.000  1.000 rectangle",
         "/Diffractogramm_Ruler"},
    };
    for (const auto& k : cases) {
        PsPageContext page;
        page.method = 2;
        page.display_mode = k.mode;
        page.tt_start = 10;
        page.tt_end = 90;
        page.cell_file_name = "CELL\\NACL.CEL";
        std::ostringstream out;
        PostScriptWriter ps;
        // The stream variant writes into out rather than a file under PS, so no directory is
        // needed.
        PsBeginPageStream(ps, out, page, 2, "Powder");
        EXPECT_TRUE(PsEndPage(ps, page).ok());
        auto lines = CrLfLines(out.str());
        // Header 3, prolog, gsave, font, title 4, then the set-up and the font of the indices.
        std::size_t at = 3 + Prolog.size() + 6;
        // Makes sure every index read below exists: the set-up lines, the font, grestore, the
        // frame and the ruler.
        ASSERT_GT(lines.size(), at + k.setup.size() + 3);
        for (std::size_t i = 0; i < k.setup.size(); ++i) EXPECT_EQ(lines[at + i], k.setup[i]);
        EXPECT_EQ(lines[at + k.setup.size()], "/Times-Roman findfont 5.00 scalefont setfont");
        EXPECT_EQ(lines[at + k.setup.size() + 1], "grestore");
        EXPECT_EQ(lines[at + k.setup.size() + 2], k.frame);
        EXPECT_EQ(lines[at + k.setup.size() + 3], k.ruler);
        EXPECT_EQ(lines.back(), "showpage");
    }
}

TEST(PsPage, MissingPsDirectoryIsReportedAndTheDrawingGoesOn) {
    TempWorkdir dir; // no PS directory
    PsPageContext page;
    page.ps_file_name = "nowhere.ps";
    PostScriptWriter ps;
    // The failure names the path as the page spells it, with a backslash, and the writer is left
    // closed.
    EXPECT_EQ(PsBeginPage(ps, page, 1, "Laue method (transmission)").failure,
              "Cannot create file PS\\nowhere.ps !");
    EXPECT_FALSE(PsIsOpen(ps));
    // Drawing on a closed writer writes nothing and does not fail.
    PsDisc(ps, 1, 2, 3, 0);                // the pattern is still drawn; the page takes nothing
    EXPECT_TRUE(PsEndPage(ps, page).ok()); // no page begun: nothing to end
    // A failed begin creates no PS directory.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "PS"));
    EXPECT_EQ(PsCannotCreateMessage("PS\\nowhere.ps"), "Cannot create file PS\\nowhere.ps !");
}

// ---------------------------------------------------------------------------------------
// Ghostscript reads every page kind
// ---------------------------------------------------------------------------------------

namespace {

// A pattern's drawing with every operation the simulations use.
void DrawSample(PostScriptWriter& ps) {
    PsDisc(ps, 300, 300, 4, 0.3f);
    PsDisc(ps, 310, 300, 0.5f, 0);
    PsCircle(ps, 300, 300, 200, 0, 0.5f);
    PsLine(ps, 0, 300, 600, 300, 0.2f, 0);
    PsLine(ps, 0.5f, 0, 300.25f, 600, 0.3f, 0.5f);
    PsRectangle(ps, 10, 10, 100, 100, 0.2f, 1);
    // Both texts carry parentheses and a backslash; Ghostscript would report an error for any one
    // left unescaped.
    PsText(ps, 305, 305, 0, "1 -1 (2) \\ x");
    PsTextUp(ps, 20, 20, "up (text) \\");
    PsNewPath(ps);
}

} // namespace

TEST(PsPage, GhostscriptReadsEveryPageKind) {
    // A missing Ghostscript fails the test rather than skipping it.
    ASSERT_EQ(std::system("gs --version > /dev/null 2>&1"), 0)
        << "Ghostscript (gs) is needed: run tools/install-deps.sh";
    FixedClock clock;
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // Kinds 1, 2 and 5 with modes 0, 1 and 2 cover every page layout. The titles and the cell name
    // carry unbalanced brackets and backslashes that the page must escape.
    struct Case {
        int kind, mode;
        const char* file;
        const char* title;
    } cases[] = {
        {1, 0, "laue.ps", "Laue method (transmission) \\ (x"},
        {2, 1, "debye.ps", "Powder method (Debye-Sherrer) )("},
        {2, 2, "diffr.ps", "Powder method (Diffractogram) \\"},
        {5, 0, "prec.ps", "Precession method (\\)"},
    };
    for (const auto& k : cases) {
        PsPageContext page;
        page.ps_file_name = k.file;
        page.method = k.kind;
        page.display_mode = k.mode;
        page.tt_start = 5;
        page.tt_end = 85;
        page.cell_file_name = "CELL\\A(B)\\C.cel";
        PostScriptWriter ps;
        ASSERT_TRUE(PsBeginPage(ps, page, k.kind, k.title).ok());
        DrawSample(ps);
        if (k.mode == 1) PsGRestore(ps); // the film closes the pattern's state early
        ASSERT_TRUE(PsEndPage(ps, page).ok());
        std::string output;
        // Both the exit status and the printed output are checked, since an error report in the
        // output is caught even when the status is 0.
        int status = RunGhostscript((dir.path() / "PS" / k.file).string(), output);
        EXPECT_EQ(status, 0) << k.file << ":\n" << output;
        EXPECT_EQ(output.find("Error"), std::string::npos) << k.file << ":\n" << output;
    }
}
