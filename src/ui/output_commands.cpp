#include "ui/output_commands.h"

#include "base/text_format.h"
#include "output/pdf_page.h"
#include "patterns/pattern_ascii_file.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/postscript_dialog.h"
#include "ui/screen_pattern.h"
#include "ui/simulation_menus.h"
#include "ui/text_files.h"

#include <string>

namespace lambro {

namespace {

// "ASCII": the pattern ASCII file copied under the name typed (".ASC" appended
// to a name without "ASC"); the file's own name copies nothing.
void SaveAsciiCopy() {
    // The pattern ASCII file's own name, as the prompt offers it.
    const std::string ownName = UpperText(std::string(PatternAsciiFile).substr(6));
    std::string& name = Simulation.AsciiSaveName;
    AskText("save as (*.asc): ", ownName, name, 255);
    if (NeedsExtension(name, "ASC")) name += ".ASC";
    if (UpperText(name) != ownName) CopyTextFile("ASCII\\" + ownName, "ASCII\\" + name);
    ShowDone();
    PatternReport copied;
    copied.written.push_back("ASCII\\" + UpperText(name));
    ShowWrittenFiles(copied);
}

// "PNG picture": the screen as it is shown (the menu closed, before the name is asked) as
// PS\<name>.PNG.
void SavePngPicture() {
    const Canvas shown = Screen();
    std::string name;
    AskText("save as (*.png) :", "DIFF_SIM.PNG", name, 255);
    const std::string png = PngPictureName(name);
    const PatternReport report = WriteCanvasPicture(shown, png, png);
    for (const std::string& failure : report.failures) ShowError(failure);
    ShowWrittenFiles(report);
}

// "PDF page": the pattern's PostScript page as PS\<name>.PDF.
void SavePdfPage() {
    std::string name;
    AskText("save as (*.pdf) :", "DIFF_SIM.PDF", name, 255);
    ShowWrittenFiles(WriteCurrentPagePdf(PdfPageName(name), ScreenPatternHooks()));
}

} // namespace

void OutputCommand(int code) {
    switch (code) {
    case ReportRow: WriteScreenExport(PatternExport::ReflectionReport); break;
    case ThreeDFileRow: WriteScreenExport(PatternExport::ThreeDFile); break;
    case AsciiRow: SaveAsciiCopy(); break;
    case PpfRow: WriteScreenExport(PatternExport::Ppf); break;
    case TwoThetaLinesRow: WriteScreenExport(PatternExport::TwoThetaLines); break;
    case TwoThetaProfileRow: WriteScreenExport(PatternExport::TwoThetaProfile); break;
    case PngRow: SavePngPicture(); break;
    case PdfRow: SavePdfPage(); break;
    default: break; // PostScriptRow is the simulation screen's; "cancel" and below it
    }
}

} // namespace lambro
