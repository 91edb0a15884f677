/*
 * Resets the headless screen, idle limit, mouse and region slots before a screen test.
 */
#include "support/headless_screen.h"

#include "platform/headless.h"
#include "ui/mouse.h"
#include "ui/region_slots.h"

namespace lambro::testing {

void StartHeadlessScreen() {
    HeadlessReset();
    SetIdleLimit(600000);
    ResetMouse();
    MouseInit();
    ClearRegionSlots();
}

} // namespace lambro::testing
