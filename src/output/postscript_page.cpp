/*
 * Writes the frame around each pattern on the PostScript page. PsBeginPage or PsBeginPageStream
 * opens the writer, defines the drawing procedures and sets up coordinates for the pattern.
 * PsEndPage later restores that state, adds frame, ruler, structure name and time stamp, and shows
 * the page. The gsave left open by WritePageStart is closed by the grestore in PsEndPage, so the
 * pattern is drawn between the two calls. The set-up branches on the kind passed in, the frame on
 * page.method, so the two match only when both carry the same code.
 */
#include "output/postscript_page.h"

#include "base/text_format.h"
#include "patterns/diffractogram.h"
#include "platform/dos_files.h"

#include <cmath>
#include <cstdlib>

namespace lambro {

namespace {

constexpr int PowderKind = 2;
constexpr int DebyeScherrerFilm = 1;
constexpr int Diffractogram = 2;

std::string PageTimeStamp() { return TimeStamp(static_cast<int>(MaxTextLength)); }

// Everything of the page from the prolog to the font of the pattern's texts.
void WritePageStart(PostScriptWriter& ps, const PsPageContext& page, int kind,
                    const std::string& title) {
    // The procedures are defined first because later lines, such as the cliparea clip below, call
    // them by name.
    PsDefineClipArea(ps);
    PsDefineDisc(ps);
    PsDefineCircle(ps);
    PsDefineRectangle(ps);
    PsDefineLine(ps);
    // This gsave stays open for the pattern and is closed by the grestore at the start of
    // PsEndPage.
    PsGSave(ps);
    PsSetFont(ps, "Times-Italic", 15);
    PsText(ps, 50, 760, 0, title);
    if (kind == PowderKind) {
        // The powder pattern is turned by 90 degrees: its horizontal axis runs up the page.
        if (page.display_mode == DebyeScherrerFilm) {
            PsWriteLine(ps, "150 100 240 700 cliparea clip");
            // After the 90 degree turn the pattern's horizontal axis runs up the page; the
            // translation that follows differs between the film and diffractogram areas.
            PsRotate(ps, 90);
            PsTranslate(ps, 100, -233);
            PsWriteLine(ps, "0 0 moveto 0 0 rlineto stroke");
        } else if (page.display_mode == Diffractogram) {
            PsWriteLine(ps, "120 100 475 700 cliparea clip");
            PsRotate(ps, 90);
            PsTranslate(ps, 100, -710);
            PsWriteLine(ps, "0 0 moveto 0 0 rlineto stroke");
        }
    } else {
        // Pages other than powder pages are only moved up by 200 points, with no clip and no
        // rotation.
        PsTranslate(ps, 1, 200);
    }
    PsSetFont(ps, "Times-Roman", 5);
}

// A 2-theta label of the diffractogram scale: "20.000 ".
std::string AngleLabel(float degrees) { return TrimBlanks(PsNumber(degrees, 6, 3)) + " "; }

} // namespace

std::string PsCannotCreateMessage(const std::string& dosPath) {
    return "Cannot create file " + dosPath + " !";
}

Outcome PsBeginPage(PostScriptWriter& ps, const PsPageContext& page, int kind,
                    const std::string& title) {
    std::string stamp = PageTimeStamp();
    std::string path = "PS\\" + page.ps_file_name;
    // On failure the writer is not opened, so a later PsEndPage finds nothing open and succeeds
    // without writing.
    if (!PsOpen(ps, path, " Created By Anvell's LAMBRO ", stamp))
        return Failed(PsCannotCreateMessage(path));
    WritePageStart(ps, page, kind, title);
    return Succeeded();
}

void PsBeginPageStream(PostScriptWriter& ps, std::ostream& out, const PsPageContext& page, int kind,
                       const std::string& title) {
    PsOpenStream(ps, out, " Created By Anvell's LAMBRO ", PageTimeStamp());
    WritePageStart(ps, page, kind, title);
}

std::string PsStructureName(const std::string& cellFileName) {
    // Everything before the first dot is kept and its first five characters dropped, so
    // "CELL\QUARTZ.CEL" gives "QUARTZ"; a stem of five or fewer characters gives "".
    std::size_t dot = cellFileName.find('.');
    if (dot == std::string::npos) return "";
    std::string name = cellFileName.substr(0, dot);
    return name.size() > 5 ? name.substr(5) : "";
}

Outcome PsEndPage(PostScriptWriter& ps, const PsPageContext& page) {
    const std::string path = "PS\\" + page.ps_file_name;
    if (!PsIsOpen(ps)) return Succeeded(); // no page was begun: nothing to end
    std::string stamp = PageTimeStamp();
    std::string name = PsStructureName(page.cell_file_name);
    // Restores the state saved at the page start, so frame, ruler and texts are placed in
    // unrotated page coordinates.
    PsGRestore(ps);
    if (page.method == PowderKind) {
        if (page.display_mode == DebyeScherrerFilm) {
            PsRectangle(ps, 260, 700, 430, 100, 0, 1.5f);
            PsDebyeRuler(ps);
        } else if (page.display_mode == Diffractogram) {
            PsRectangle(ps, 120, 700, 475, 100, 0, 1);
            PsDiffractogramRuler(ps, page.tt_start, page.tt_end);
        }
    }
    PsSetFont(ps, "Times-BoldItalic", 10);
    PsCentredText(ps, 0, 598, 50, 0, name);
    PsSetFont(ps, "Times-Roman", 5);
    PsCentredText(ps, 0, 598, 40, 0, stamp);
    if (!PsShowPage(ps)) return Failed(path + " could not be written");
    return Succeeded();
}

void PsDebyeRuler(PostScriptWriter& ps) {
    for (const char* line :
         {"/Debye_Ruler", "{gsave 0.2 setlinewidth 0 setgray",
          "180{440 100 moveto -2 0 rlineto stroke 0 3.3333 translate } repeat 0 -600 translate",
          "36 {440 100 moveto -3.5 0 rlineto stroke 0 16.666 translate } repeat 0 -600 translate",
          "19 {440 100 moveto -5 0 rlineto stroke 0 33.333 translate } repeat grestore } def",
          "0 Debye_Ruler"})
        PsWriteLine(ps, line);
}

void PsDiffractogramRuler(PostScriptWriter& ps, float ttStart, float ttEnd) {
    // A range that rounds to 0 degrees has no step; a start or range beyond any 2-theta
    // scale (or not a number) has none either.
    double range = std::nearbyint(static_cast<double>(std::fabs(ttEnd - ttStart)));
    // The range is rounded to whole degrees; below half a degree it rounds to 0 and gets no ruler.
    // The upper bounds keep the int conversions below in range, and NaN fails every test.
    bool drawable = range >= 1.0 && range <= 1.0e6 && std::fabs(ttStart) <= 1.0e6;
    if (drawable) {
        int n = static_cast<int>(range);
        // The 600-point scale gets one step per degree: a range of 40 gives 15-point steps and 41
        // small ticks.
        float step = 600.0f / static_cast<float>(n);
        int count = n + 1;
        int r = static_cast<int>(std::nearbyint(ttStart));
        // a10 and a5 are the steps from the rounded start to the next multiple of 10 and of 5. A
        // start of 23 gives 7 and 2, so long ticks begin at 30 and middle ticks at 25; a start of
        // 20 gives 10, so the first long tick is at 30.
        int a10 = 10 - r % 10;
        int a5 = 5 - r % 5;
        int c10 = count / 10;
        int c5 = count / 5;
        float s10 = 10.0f * step;
        float s5 = 5.0f * step;
        auto real = [](float v) { return PsNumber(v, 8, 4); };
        auto distance = [](float v) { return TrimBlanks(PsNumber(v, 8, 4)); };
        PsWriteLine(ps, "/Diffractogramm_Ruler");
        PsWriteLine(ps, "{gsave 0.2 setlinewidth 0 setgray");
        PsWriteLine(ps, IntFieldText(count, 4) + "{490 100 moveto -2 0 rlineto stroke 0 " +
                            real(step) + " translate } repeat 0 -" +
                            distance(static_cast<float>(count) * step) + " translate");
        PsWriteLine(ps, "0 " + real(static_cast<float>(a10) * step) + " translate");
        PsWriteLine(ps, IntFieldText(c10, 4) + "{490 100 moveto -8 0 rlineto stroke 0 " +
                            real(s10) + " translate } repeat 0 -" +
                            distance(static_cast<float>(c10) * s10) + " translate");
        // Undoes the 10-degree row's offset before applying the 5-degree one, so both offsets are
        // measured from the start.
        PsWriteLine(ps, real(static_cast<float>(-a10) * step) + " translate");
        PsWriteLine(ps, "0 " + real(static_cast<float>(a5) * step) + " translate");
        PsWriteLine(ps, IntFieldText(c5, 4) + "{490 100 moveto -4 0 rlineto stroke 0 " + real(s5) +
                            " translate } repeat grestore } def");
        PsWriteLine(ps, "0 Diffractogramm_Ruler");
    }
    PsCentredText(ps, 0, 598, 50, 0, "");
    PsGSave(ps);
    PsRotate(ps, 90);
    PsTranslate(ps, 0, -502);
    PsSetFont(ps, "Times-Roman", 10);
    PsText(ps, 100, 0, 0, AngleLabel(ttStart));
    PsText(ps, 380, 0, 0, "2-Theta");
    PsText(ps, 670, 0, 0, AngleLabel(ttEnd));
    // The values of the ruler's 5 or 10 degree ticks, in a row of their own beside it (a
    // page without a ruler has none).
    ProfileOptions window;
    window.window_start = ttStart;
    window.window_end = ttEnd;
    // Tick labels are taken from AxisTicks over the same window only when the ruler was drawn, so
    // a page without a scale gets no numbers.
    const std::vector<AxisTick> ticks = drawable ? AxisTicks(window) : std::vector<AxisTick>{};
    if (!ticks.empty()) PsSetFont(ps, "Times-Roman", 7);
    for (const AxisTick& tick : ticks)
        PsText(ps, 100.0f + tick.x - 1.75f * static_cast<float>(tick.text.size()), -9, 0,
               tick.text);
    PsGRestore(ps);
}

} // namespace lambro
