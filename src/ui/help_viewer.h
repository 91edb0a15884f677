// The help viewer: pages through the help file "system\" + name until Quit.
#pragma once

#include <string>

namespace lambro {

// The viewer's buttons.
enum class HelpButton { None, Backward, Forward, GotoPage, Quit };

// The button under an absolute screen click: y 404-436 and x 21-169 Scroll backward,
// 181-329 Scroll forward, 341-489 Goto Page, 511-579 Quit.
HelpButton HelpButtonAt(int x, int y);

// Shows "system\" + name page by page until Quit, then blanks the work area. A missing file
// or page shows the error box naming it and returns.
void HelpViewer(const std::string& name);

} // namespace lambro
