// Region slots: capture and put-back of the background under pop-ups.
#include "ui/region_slots.h"
#include "platform/platform.h"
#include "ui/mouse.h"

namespace lambro {

// Index 0 is never used by the save and put-back calls; only ClearRegionSlots touches it.
RegionSlot RegionSlots[RegionSlotCount + 1];

namespace {

bool ValidSlot(int slot) { return slot >= 1 && slot <= RegionSlotCount; }

// An out-of-range slot or an empty slot is ignored. After the image is put back its memory is
// released and size is reset, so each saved image can be put back only once.
void PutBack(int x, int y, int slot, PutMode mode) {
    if (!ValidSlot(slot)) return;
    RegionSlot& s = RegionSlots[slot];
    if (s.image.empty()) return;
    MouseHide();
    PutImage(x, y, s.image, mode);
    s.image.clear();
    s.image.shrink_to_fit();
    s.size = 0;
    MouseShow();
}

} // namespace

void SaveRegion(int x1, int y1, int x2, int y2, int slot) {
    if (!ValidSlot(slot)) return;
    MouseHide();
    RegionSlot& s = RegionSlots[slot];
    s.size = ImageSize(x1, y1, x2, y2);
    // A second save into the same slot replaces the earlier image without putting it back.
    s.image = GetImage(x1, y1, x2, y2);
    MouseShow();
}

void RestoreRegion(int x, int y, int slot) { PutBack(x, y, slot, PutMode::Copy); }

// This call always uses slot 1.
void RestoreRegionInverted(int x, int y) { PutBack(x, y, 1, PutMode::Invert); }

void ClearRegionSlots() {
    for (auto& s : RegionSlots) s = RegionSlot{};
}

} // namespace lambro
