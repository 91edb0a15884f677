/*
 * Writes a PostScript page as text lines through one PostScriptWriter. PsOpen (into a pending
 * file) or PsOpenStream (into a caller's stream) starts the page with the same three header lines.
 * Every later line goes through PsWriteLine, which writes nothing while no output is set and
 * records any stream failure in write_failed. PsShowPage ends the page, commits or discards the
 * pending file according to write_failed and clears the output, so calls made before the next open
 * write nothing. Each drawing operation is one line that calls a procedure from the Define
 * functions, whose lines must come earlier in the page.
 */
#include "base/postscript_writer.h"

#include "base/text_format.h"
#include "platform/dos_files.h"

#include <cmath>

namespace lambro {

namespace {

// Three numbers' worth of a line: F(w,d) forms joined by single blanks.
std::string Numbers(std::initializer_list<float> values, int width, int decimals) {
    // Example: {1, 2.5} with width 6 and 3 decimals gives " 1.000  2.500": each number is
    // right-aligned in six characters, and the numbers are joined by one blank.
    std::string line;
    for (float v : values) {
        if (!line.empty()) line += ' ';
        line += PsNumber(v, width, decimals);
    }
    return line;
}

// 72.0 is whole and 72.5 is not; an infinite value gives NaN here and counts as not whole.
bool IsWhole(float v) { return v - std::trunc(v) == 0.0f; }

} // namespace

std::string PsNumber(double x, int width, int decimals) {
    // Adding 0 turns a negative zero into zero, so that "-0.000" never appears.
    return FixedText(x + 0.0, width, decimals);
}

std::string PsEscape(const std::string& text) {
    // The text is cut to MaxTextLength before escaping, so the escaped body can still be longer by
    // one backslash for each bracket or backslash.
    std::string body = text.substr(0, MaxTextLength);
    std::string escaped;
    escaped.reserve(body.size() + 8);
    for (char c : body) {
        // Example: a(b) becomes a\(b\), which PostScript reads back as a(b).
        if (c == '(' || c == ')' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// ---------------------------------------------------------------------------------------
// File operations
// ---------------------------------------------------------------------------------------

bool PsOpen(PostScriptWriter& ps, const std::string& dosPath, const std::string& firstComment,
            const std::string& secondComment) {
    // out is cleared before the open, so when OpenPendingFile fails the writer is closed and later
    // operations write nothing.
    ps.out = nullptr;
    ps.path = dosPath;
    ps.write_failed = false;
    if (!OpenPendingFile(ps.file, dosPath)) return false;
    // out points at the stream held in this writer's own file, so it is valid only for this writer
    // object.
    ps.out = &ps.file.out;
    PsWriteLine(ps, "%!  " + firstComment);
    PsWriteLine(ps, "%   " + secondComment);
    PsWriteLine(ps, "%%BoundingBox 0 0 598 840");
    return true;
}

void PsOpenStream(PostScriptWriter& ps, std::ostream& out, const std::string& firstComment,
                  const std::string& secondComment) {
    // A pending file from an earlier page is dropped, so PsShowPage takes the flush branch rather
    // than committing that file.
    DiscardPendingFile(ps.file);
    ps.path.clear();
    ps.write_failed = false;
    ps.out = &out;
    PsWriteLine(ps, "%!  " + firstComment);
    PsWriteLine(ps, "%   " + secondComment);
    PsWriteLine(ps, "%%BoundingBox 0 0 598 840");
}

bool PsIsOpen(const PostScriptWriter& ps) { return ps.out != nullptr; }

void PsWriteLine(PostScriptWriter& ps, const std::string& text) {
    if (!ps.out) return;
    *ps.out << text << "\r\n";
    // The flag stays set until the next open; a stream in a failed state also ignores the lines
    // that follow.
    if (!*ps.out) ps.write_failed = true;
}

bool PsShowPage(PostScriptWriter& ps) {
    if (!ps.out) return false;
    PsWriteLine(ps, "showpage");
    // The file goes in place only when every write succeeded; otherwise it is discarded and the
    // previous page file stays. A failed close or rename also marks the page as failed.
    if (PendingFileIsOpen(ps.file)) {
        if (ps.write_failed)
            DiscardPendingFile(ps.file);
        else if (!CommitPendingFile(ps.file))
            ps.write_failed = true;
    } else {
        // A caller's stream is only flushed; it stays open for the caller.
        ps.out->flush();
    }
    // out is cleared whatever happened, so a second PsShowPage returns false and writes nothing.
    ps.out = nullptr;
    return !ps.write_failed;
}

// ---------------------------------------------------------------------------------------
// Prolog
// ---------------------------------------------------------------------------------------

void PsDefineClipArea(PostScriptWriter& ps) {
    // cliparea takes x1 y1 x2 y2 and builds the closed rectangle path in its own dictionary; it
    // neither clips nor strokes.
    for (const char* line :
         {"/clipdict 8 dict def", "/cliparea", "{ clipdict begin ", "/y2 exch def /x2 exch def",
          "/y1 exch def /x1 exch def", "newpath", "x1 y1 moveto x2 y1 lineto",
          "x2 y2 lineto x1 y2 lineto", "closepath", "end", "} bind def"})
        PsWriteLine(ps, line);
}

void PsDefineDisc(PostScriptWriter& ps) {
    // fdisc takes x y radius grey: it fills the disc in that grey, outlines it in black 0.5 wide
    // and strokes a white ring 0.3 wide one point outside it.
    for (const char* line :
         {"/fdisc", "{/col    exch def", " /radius exch def", " /y      exch def",
          " /x      exch def", " /r2 radius 1 add def", "col setgray x y radius 0 360 arc fill",
          "0.5 setlinewidth 0 setgray x y radius 0 360 arc stroke",
          "0.3 setlinewidth 1 setgray x y r2 0 360 arc stroke} def"})
        PsWriteLine(ps, line);
}

void PsDefineCircle(PostScriptWriter& ps) {
    // The arguments are taken off the stack last first, so circle expects c x y radius width on
    // the stack.
    for (const char* line : {"/circle", "{/width  exch def", " /radius exch def",
                             " /y      exch def", " /x      exch def", " /c      exch def",
                             "c setgray width setlinewidth x y radius 0 360 arc stroke } def"})
        PsWriteLine(ps, line);
}

void PsDefineRectangle(PostScriptWriter& ps) {
    for (const char* line :
         {"/rectangle", "{/width  exch def", " /col    exch def", " /y2     exch def",
          " /x2     exch def", " /y1     exch def", " /x1     exch def",
          "width setlinewidth col setgray newpath  x1 y1 moveto",
          "x2 y1 lineto x2 y2 lineto x1 y2 lineto x1 y1 lineto closepath stroke } def"})
        PsWriteLine(ps, line);
}

void PsDefineLine(PostScriptWriter& ps) {
    for (const char* line :
         {"/doline", "{/gray   exch def", " /width  exch def", " /y2     exch def",
          " /x2     exch def", " /y1     exch def", " /x1     exch def",
          "gray setgray width setlinewidth", "newpath x1 y1 moveto x2 y2 lineto stroke} def"})
        PsWriteLine(ps, line);
}

// ---------------------------------------------------------------------------------------
// Drawing operations
// ---------------------------------------------------------------------------------------

void PsRectangle(PostScriptWriter& ps, float x1, float y1, float x2, float y2, float grey,
                 float width) {
    PsWriteLine(ps, Numbers({x1, y1, x2, y2, grey, width}, 6, 3) + " rectangle");
}

void PsCircle(PostScriptWriter& ps, float x, float y, float radius, float grey, float width) {
    // grey goes first because circle's c is the deepest argument on the stack.
    PsWriteLine(ps, Numbers({grey, x, y, radius, width}, 6, 3) + " circle");
}

void PsDisc(PostScriptWriter& ps, float x, float y, float radius, float grey) {
    PsWriteLine(ps, Numbers({x, y, radius, grey}, 6, 3) + " fdisc");
}

void PsLine(PostScriptWriter& ps, float x1, float y1, float x2, float y2, float width, float grey) {
    bool whole = IsWhole(x1) && IsWhole(y1) && IsWhole(x2) && IsWhole(y2);
    // Example: (10, 20, 30, 40) gives "  10   20   30   40", while any coordinate such as 10.5
    // switches all four to F(6,3).
    std::string coords = whole ? Numbers({x1, y1, x2, y2}, 4, 0) : Numbers({x1, y1, x2, y2}, 6, 3);
    PsWriteLine(ps, coords + " " + PsNumber(width, 3, 1) + " " + PsNumber(grey, 5, 3) + "  doline");
}

void PsSetFont(PostScriptWriter& ps, const std::string& fontName, float size) {
    PsWriteLine(ps, "/" + fontName + " findfont " + PsNumber(size, 4, 2) + " scalefont setfont");
}

void PsRotate(PostScriptWriter& ps, float angle) {
    PsWriteLine(ps, PsNumber(angle, 6, 3) + " rotate");
}

void PsTranslate(PostScriptWriter& ps, float x, float y) {
    PsWriteLine(ps, PsNumber(x, 6, 3) + " " + PsNumber(y, 6, 3) + " translate");
}

void PsNewPath(PostScriptWriter& ps) { PsWriteLine(ps, "newpath"); }
void PsGSave(PostScriptWriter& ps) { PsWriteLine(ps, "gsave"); }
void PsGRestore(PostScriptWriter& ps) { PsWriteLine(ps, "grestore"); }

void PsDefine(PostScriptWriter& ps, const std::string& text) {
    PsWriteLine(ps, "/" + text + " def");
}

void PsSetGray(PostScriptWriter& ps, float grey) {
    // A grey below 0 is still written.
    if (grey > 1.0f) return;
    PsWriteLine(ps, PsNumber(grey, 4, 2) + " setgray");
}

// ---------------------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------------------

void PsText(PostScriptWriter& ps, float x, float y, float grey, const std::string& text) {
    // setgray comes before gsave, so grestore does not undo it.
    PsSetGray(ps, grey);
    PsGSave(ps);
    PsWriteLine(ps, PsNumber(x, 6, 3) + " " + PsNumber(y, 6, 3) + " moveto (" + PsEscape(text) +
                        ") show");
    PsGRestore(ps);
}

void PsTextUp(PostScriptWriter& ps, float x, float y, const std::string& text) {
    PsWriteLine(ps, "gsave " + PsNumber(x, 6, 3) + " " + PsNumber(y, 6, 3) + " translate" +
                        " 90 rotate 0 0 moveto (" + PsEscape(text) + ") show grestore");
}

void PsTextTurnedBack(PostScriptWriter& ps, float x, float y, const std::string& text) {
    // The escaped body is written twice: stringwidth measures it and neg moves left by its width,
    // so after the -90 rotate the text ends at the translated point.
    const std::string body = PsEscape(text);
    PsWriteLine(ps, "gsave " + PsNumber(x, 6, 3) + " " + PsNumber(y, 6, 3) + " translate" +
                        " -90 rotate (" + body + ") stringwidth pop neg 0 moveto (" + body +
                        ") show grestore");
}

void PsCentredText(PostScriptWriter& ps, float left, float right, float y, float grey,
                   const std::string& text) {
    // The interpreter does the centring: (RM - LM - width) / 2 is left on the stack as x, then y
    // and moveto follow. With LM 0, RM 400 and a text 100 wide, x is 150 and the text spans 150 to
    // 250.
    std::string body = PsEscape(text);
    PsGSave(ps);
    PsDefine(ps, "LM " + PsNumber(left, 5, 2));
    PsDefine(ps, "RM " + PsNumber(right, 5, 2));
    PsWriteLine(ps, "RM LM sub");
    PsWriteLine(ps, "(" + body + ") stringwidth pop sub");
    PsWriteLine(ps, "2 div ");
    PsWriteLine(ps, PsNumber(y, 5, 2) + " moveto");
    // The grey is set inside gsave, so grestore puts the earlier grey back.
    PsSetGray(ps, grey);
    PsWriteLine(ps, "(" + body + ") show");
    PsGRestore(ps);
}

} // namespace lambro
