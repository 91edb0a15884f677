#include "ui/help_viewer.h"

namespace lambro {

HelpButton HelpButtonAt(int x, int y) {
    if (y < 404 || y > 436) return HelpButton::None;
    if (x >= 21 && x <= 169) return HelpButton::Backward;
    if (x >= 181 && x <= 329) return HelpButton::Forward;
    if (x >= 341 && x <= 489) return HelpButton::GotoPage;
    if (x >= 511 && x <= 579) return HelpButton::Quit;
    return HelpButton::None;
}

} // namespace lambro
