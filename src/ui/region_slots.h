// The four region slots: screen rectangles saved under a pop-up and put back when it closes.
// Slot 1: pop-ups of the simulation screen and the reflection list; 2: its menus; 3: input
// fields and status messages; 4: the error box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lambro {

constexpr int RegionSlotCount = 4;

struct RegionSlot {
    std::vector<std::uint8_t> image; // captured image; empty when the slot is free
    std::size_t size = 0;            // its size in bytes
};

// Slots 1 to 4 (index 0 unused).
extern RegionSlot RegionSlots[RegionSlotCount + 1];

// Captures the rectangle (viewport-relative corners) into the slot.
void SaveRegion(int x1, int y1, int x2, int y2, int slot);
// Puts the slot's image back unchanged with its top-left corner at (x, y); empties the slot.
void RestoreRegion(int x, int y, int slot);
// Puts slot 1's image back at (x, y) with every colour inverted (15 - c); empties the slot.
void RestoreRegionInverted(int x, int y);
// Empties every slot (start-up, tests).
void ClearRegionSlots();

} // namespace lambro
