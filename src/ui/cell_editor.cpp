/*
 * Runs the cell editor: the file's lines are parsed into a texts record, the screen is drawn, and
 * then a click loop runs. A left click on a field button asks for that text, any other press
 * enters the table mode, and cancel or okay ends the loop. Other-file and new open a nested editor
 * on the same record, and its end ends this one as well. Each branch leaves the table viewport set
 * for the next click.
 */
#include "ui/cell_editor.h"

#include "base/text_format.h"
#include "crystal/cell_file.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "ui/cell_editor_hits.h"
#include "ui/cell_editor_table.h"
#include "ui/file_chooser.h"
#include "ui/file_list.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/toolkit.h"

#include <memory>
#include <string>

namespace lambro {

namespace {

// The cell file the editor's texts make.
CellFileTexts FileTextsOf(const CellEditorTexts& t) {
    // Copies the eight field texts, then columns 1..6 of rows 1..atom_count, empty rows included;
    // column 7 and rows above atom_count are not passed on.
    CellFileTexts f;
    f.a = t.a;
    f.b = t.b;
    f.c = t.c;
    f.alpha = t.alpha;
    f.beta = t.beta;
    f.gamma = t.gamma;
    f.natom = t.natom;
    f.sgnr = t.sgnr;
    for (int row = 1; row <= t.atom_count; ++row) {
        std::array<std::string, 6> columns;
        for (int column = 1; column <= 6; ++column) columns[column - 1] = AtomText(t, row, column);
        f.atoms.push_back(columns);
    }
    return f;
}

// Writes the texts as a cell file, then beeps, scans the cell files again for the file
// chooser and shows "Done !" in the work area; the table stays as it is.
void WriteEditorFile(const std::string& name, const CellEditorTexts& texts) {
    // Messages go to the work area; the table viewport is set again at the end because the click
    // loop draws in it.
    SetEditorViewport(EditorViewport::WorkArea);
    const Outcome written = WriteCellFile(name, FileTextsOf(texts));
    if (written.ok()) {
        Beep();
        ScanCellFiles();
        ShowDone();
    } else {
        ShowError(written.failure);
    }
    SetEditorViewport(EditorViewport::Table);
}

// A nested editor draws over its opener's screen: it clears only the name bar and redraws the
// fields, the *.cel button and a blank table, leaving the rest as the opener drew it.
void DrawScreen(const std::string& name, bool nested) {
    MouseHide();
    if (!nested) {
        FillGreyBar(0, 1, 639, 451);
        InputBox(5, 8, 629, 438, 7);
    } else {
        FillGreyBar(150, 13, 480, 25);
    }
    ShadowText(15, 15, 7, "Editing Inputfile:  ");
    ShadowText(180, 15, 14, name);
    ShadowText(15, 36, 7, "a=             b=             c=             sgnr :");
    const std::string gap = "=             ";
    ShadowText(15, 61, 7,
               std::string(1, '\xe0') + gap + std::string(1, '\xe1') + gap +
                   std::string(1, '\xe7') + gap + "natom:");
    RaisedBox(530, 32, 80, 15, 8, 7, 8, 3, "cancel");
    RaisedBox(530, 57, 80, 15, 8, 7, 8, 13, "okay");
    if (!nested) {
        RaisedBox(530, 412, 80, 20, 8, 7, 8, 3, "new");
        RaisedBox(430, 412, 80, 20, 8, 7, 8, 3, "save");
        RaisedBox(330, 412, 80, 20, 8, 7, 8, 3, "save as");
        ShadowText(15, 95, 10, " symbol  atomic number     x           y            z           B");
        ShadowText(580, 95, 7, "page 1");
        ShadowText(15, 420, 7, "editing atom:");
        ShadowPanel(615, 110, 12, 145, 1, 11, 3);
        ShadowText(618, 185, 14, "-");
        ShadowPanel(615, 255, 12, 145, 1, 11, 3);
        ShadowText(618, 320, 14, "+");
    }
    RaisedBox(230, 412, 80, 20, 8, 7, 8, 3, "*.cel");
    RaisedBox(15, 110, 595, 290, 0, 0, 7, 0, "");
    MouseShow();
}

const char* const FieldPrompts[] = {"a= ", "b= ", "c= ", "spacegroup number= ", "natom= "};

// Sets the prompt and returns the record's text for the eight text fields; for buttons and None it
// returns nullptr, which sends the caller on to its switch.
std::string* FieldText(CellEditorTexts& t, EditorField field, std::string& prompt) {
    switch (field) {
    case EditorField::A: prompt = FieldPrompts[0]; return &t.a;
    case EditorField::B: prompt = FieldPrompts[1]; return &t.b;
    case EditorField::C: prompt = FieldPrompts[2]; return &t.c;
    case EditorField::Sgnr: prompt = FieldPrompts[3]; return &t.sgnr;
    case EditorField::Natom: prompt = FieldPrompts[4]; return &t.natom;
    case EditorField::Alpha: prompt = std::string(1, '\xe0') + "= "; return &t.alpha;
    case EditorField::Beta: prompt = std::string(1, '\xe1') + "= "; return &t.beta;
    case EditorField::Gamma: prompt = std::string(1, '\xe7') + "= "; return &t.gamma;
    default: return nullptr;
    }
}

} // namespace

void CellEditor(const std::string& name, bool nested) {
    // The record lives until this outer call returns, so every nested editor opened from it works
    // on it.
    auto texts = std::make_unique<CellEditorTexts>();
    CellEditor(name, nested, *texts);
}

void CellEditor(const std::string& name, bool nested, CellEditorTexts& texts) {
    SetEditorViewport(EditorViewport::WorkArea);
    texts.rows_per_page = EditorRowsPerPage;
    DrawScreen(name, nested);

    std::vector<std::string> lines;
    const std::string path = "CELL\\" + name;
    // With an unreadable file the record is left unparsed and the loop never runs.
    if (!ReadTextLines(path, lines)) {
        ShowError(path + " does not exist");
        FillGreyBar(0, 1, 639, 451);
        return;
    }
    int dropped = ParseCellEditorLines(lines, texts);
    DrawFieldButtons(texts);
    if (dropped > 0) ShowError("only the first 120 atoms are kept");
    SetEditorViewport(EditorViewport::Table);
    ShowEditorPage(texts);

    bool done = false;
    while (!done) {
        int request = 0;
        int x = 0, y = 0, buttons = 0;
        WaitClick(x, y, buttons);
        // Any press other than the left button alone enters the table mode, with the pointer
        // confined to the table area and placed on its first row; afterwards the full range is
        // given back.
        if (buttons != 1) {
            PauseSecond();
            MouseLimit(30, 628, 140, 413);
            MouseMoveTo(50, 150);
            RunTableMode(texts);
            MouseFullRange();
            MouseMoveTo(300, 110);
            PauseSecond();
            PauseSecond();
            continue;
        }
        EditorField field = CellEditorFieldAt(x, y);
        std::string prompt;
        // Text fields are edited in place; DrawFieldButtons leaves the work area set, so the table
        // viewport is restored.
        if (std::string* text = FieldText(texts, field, prompt)) {
            AskText(prompt, *text, *text, MaxTextLength);
            DrawFieldButtons(texts);
            SetEditorViewport(EditorViewport::Table);
            continue;
        }
        switch (field) {
        case EditorField::Cancel: done = true; break;
        // On okay only the name changes; the loaded structure and its serial are untouched.
        case EditorField::Okay:
            // The structure in memory stays until the user chooses a cell file.
            if (Crystal.CellFileName != path) Crystal.CellFileName = path;
            done = true;
            break;
        // Page requests are held in request and carried out after the switch, 1 back and 2
        // forward.
        case EditorField::PageBack: request = 1; break;
        case EditorField::PageForward: request = 2; break;
        case EditorField::OtherFile: {
            SetEditorViewport(EditorViewport::WorkArea);
            std::string other = name;
            // other starts as the current name, so picking the same file or none keeps this editor
            // running.
            FileList("CELL\\*.cel", other, MaxTextLength);
            if (other != name) {
                // The nested editor parses the chosen file into this same record.
                CellEditor(other, true, texts);
                done = true; // the nested editor's okay or cancel ends this one too
            }
            SetEditorViewport(EditorViewport::Table);
            break;
        }
        case EditorField::SaveAs: {
            std::string other;
            // SaveAsFileName adds ".CEL" to a name without a dot, so QUARTZ is written as
            // QUARTZ.CEL.
            AskText("save as: ", name, other, MaxTextLength);
            WriteEditorFile(SaveAsFileName(other), texts); // the editor keeps its own name
            break;
        }
        case EditorField::Save: WriteEditorFile(name, texts); break;
        case EditorField::New:
            // When the template is written, a nested editor opens NEW.CEL on this record;
            // otherwise the error names NewCellFileName and this editor stays.
            if (WriteNewCellFile()) {
                Beep();
                PauseSecond();
                CellEditor("NEW.CEL", true, texts);
                done = true;
            } else {
                ShowError(std::string(NewCellFileName) + " cannot be written");
            }
            break;
        default: break;
        }
        if (request != 0) ChangeEditorPage(texts, request == 2);
    }
    // The work area is cleared on every exit, so the caller and any opener find it blank.
    SetEditorViewport(EditorViewport::WorkArea);
    FillGreyBar(0, 1, 639, 451);
}

} // namespace lambro
