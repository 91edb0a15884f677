// Where a click lands on the report viewer: a pure lookup from an absolute screen position
// to the element under it.
#pragma once

namespace lambro {

enum class ReportZone {
    None,
    ScrollBackward,
    ScrollForward,
    GotoPage,
    OpenFile,
    Quit,
    Save,
    SaveTo,
    ColourBar,
    TextLine,
    ArrowUp,
    ArrowDown,
};

// The element of the report viewer at (x, y), first matching rule first. A click in the
// text area counts only with the left button alone (buttons == 1).
ReportZone ReportViewerZone(int x, int y, int buttons);

} // namespace lambro
