/*
 * Maps a click on the report viewer to a ReportZone. The rules are tested in a fixed order and the
 * first match wins. Only the text-area rule looks at the buttons.
 */
#include "ui/report_viewer_hits.h"

#include "ui/hit_areas.h"

namespace lambro {

ReportZone ReportViewerZone(int x, int y, int buttons) {
    if (Within(x, y, 21, 169, 419, 436)) return ReportZone::ScrollBackward;
    if (Within(x, y, 181, 329, 419, 436)) return ReportZone::ScrollForward;
    if (Within(x, y, 341, 489, 419, 436)) return ReportZone::GotoPage;
    if (Within(x, y, 341, 489, 444, 457)) return ReportZone::OpenFile;
    if (Inside(x, y, 510, 418, 582, 433)) return ReportZone::Quit;
    if (Inside(x, y, 510, 443, 552, 458)) return ReportZone::Save;
    if (Inside(x, y, 555, 443, 582, 458)) return ReportZone::SaveTo;
    if (Inside(x, y, 617, 50, 624, 380)) return ReportZone::ColourBar;
    // Requiring the left button alone means any other click in the text area matches no later rule
    // and gives None.
    if (Inside(x, y, 30, 55, 605, 390) && buttons == 1) return ReportZone::TextLine;
    if (Inside(x, y, 590, 404, 623, 432)) return ReportZone::ArrowUp;
    if (Inside(x, y, 590, 434, 623, 461)) return ReportZone::ArrowDown;
    return ReportZone::None;
}

} // namespace lambro
