// The PostScript writer: one page file at a time, written line by line (CR LF) in step
// with the drawing on the screen. It knows nothing of crystallography or page layout;
// every coordinate arrives in points of the current user space.
#pragma once

#include <ostream>
#include <string>

#include "platform/dos_files.h"

namespace lambro {

// The open page file. Lines go to `out`; when the writer opened a file itself, `file`
// holds it: the page is written to a temporary file beside the page file and put in its
// place by PsShowPage, so a page that fails midway never replaces the previous one. While
// nothing is open (never opened, already shown, or the file could not be created) every
// drawing operation writes nothing, so a pattern is still drawn on the screen when its page
// cannot be written.
struct PostScriptWriter {
    std::ostream* out = nullptr;
    PendingFile file;
    std::string path;          // the DOS name of the file being written ("" for a stream)
    bool write_failed = false; // a write, the close or the rename failed since PsOpen
};

// Fixed-point form F(w,d): d decimals, right-aligned in w characters, wider when needed.
std::string PsNumber(double x, int width, int decimals);
// A text as a PostScript string body: "(", ")" and "\" get a backslash in front.
std::string PsEscape(const std::string& text);

// ---------------------------------------------------------------------------------------
// File operations
// ---------------------------------------------------------------------------------------

// Starts the page file (in its temporary) and writes the three header lines. False when
// the file cannot be created; the writer then stays closed. A page still open is dropped.
bool PsOpen(PostScriptWriter& ps, const std::string& dosPath, const std::string& firstComment,
            const std::string& secondComment);
// As PsOpen, writing into a stream the caller owns.
void PsOpenStream(PostScriptWriter& ps, std::ostream& out, const std::string& firstComment,
                  const std::string& secondComment);
// True while a page is being written.
bool PsIsOpen(const PostScriptWriter& ps);
// Writes the text as one line.
void PsWriteLine(PostScriptWriter& ps, const std::string& text);
// Writes "showpage", closes the file and puts it in place. False when any write, the close
// or the rename failed; the previous page file is then left as it was.
bool PsShowPage(PostScriptWriter& ps);

// ---------------------------------------------------------------------------------------
// Prolog: the procedures cliparea, fdisc, circle, rectangle and doline
// ---------------------------------------------------------------------------------------

void PsDefineClipArea(PostScriptWriter& ps);
void PsDefineDisc(PostScriptWriter& ps);
void PsDefineCircle(PostScriptWriter& ps);
void PsDefineRectangle(PostScriptWriter& ps);
void PsDefineLine(PostScriptWriter& ps);

// ---------------------------------------------------------------------------------------
// Drawing operations (one line each)
// ---------------------------------------------------------------------------------------

void PsRectangle(PostScriptWriter& ps, float x1, float y1, float x2, float y2, float grey,
                 float width);
void PsCircle(PostScriptWriter& ps, float x, float y, float radius, float grey, float width);
void PsDisc(PostScriptWriter& ps, float x, float y, float radius, float grey);
// Coordinates in the short form F(4,0) when all four are whole numbers, else F(6,3).
void PsLine(PostScriptWriter& ps, float x1, float y1, float x2, float y2, float width, float grey);
void PsSetFont(PostScriptWriter& ps, const std::string& fontName, float size);
void PsRotate(PostScriptWriter& ps, float angle);
void PsTranslate(PostScriptWriter& ps, float x, float y);
void PsNewPath(PostScriptWriter& ps);
void PsGSave(PostScriptWriter& ps);
void PsGRestore(PostScriptWriter& ps);
// "/" + text + " def"
void PsDefine(PostScriptWriter& ps, const std::string& text);
// Writes nothing when grey is greater than 1.
void PsSetGray(PostScriptWriter& ps, float grey);

// ---------------------------------------------------------------------------------------
// Texts (escaped, so any title or file name gives a valid page)
// ---------------------------------------------------------------------------------------

// The text from (x, y) in grey; the setgray stays in force afterwards.
void PsText(PostScriptWriter& ps, float x, float y, float grey, const std::string& text);
// The text reading upwards from (x, y).
void PsTextUp(PostScriptWriter& ps, float x, float y, const std::string& text);
// Text along the y axis of a user space turned by 90 degrees, so that it reads upright on the
// page: turned -90 degrees and ending at (x, y), its letters on the side of larger x.
void PsTextTurnedBack(PostScriptWriter& ps, float x, float y, const std::string& text);
// The text centred between left and right (every caller passes left = 0) at height y.
void PsCentredText(PostScriptWriter& ps, float left, float right, float y, float grey,
                   const std::string& text);

} // namespace lambro
