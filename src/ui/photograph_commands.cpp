/*
 * Provides the commands that load a measured photograph for the current method and that switch its
 * display; each calls drawAgain only after it has changed something. Loading picks a file from
 * PHOTO, reads it under a status box, asks for pixel size and beam centre starting from an offered
 * placement, and installs the result. Any failure shows the error box and returns without
 * redrawing.
 */
#include "ui/photograph_commands.h"

#include "base/text_format.h"
#include "platform/dos_files.h"
#include "state/current_photograph.h"
#include "state/program_state.h"
#include "ui/file_list.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"

#include <string>
#include <utility>

namespace lambro {

namespace {

// The placement offered for a new photograph: the method's last one when its photograph had
// the same size (the same detector), else the one the reader gave.
PhotographPlacement OfferedPlacement(int method, const MeasuredPhotograph& read) {
    // The slot pointer is null for a method without a photograph slot, and the slot itself may be
    // empty; in either case the reader's placement is offered.
    const std::optional<MeasuredPhotograph>* slot = PhotographSlotOf(method);
    if (slot && *slot && (*slot)->image.width == read.image.width &&
        (*slot)->image.height == read.image.height)
        return (*slot)->placement;
    return read.placement;
}

} // namespace

void LoadPhotographCommand(const std::function<void()>& drawAgain) {
    const int method = Simulation.Method;
    std::string name;
    FileList("PHOTO\\*.*", name, 255);
    // An empty name means the list was left without a choice.
    if (name.empty()) return;
    const std::string dosName = "PHOTO\\" + name;
    MeasuredPhotograph photo;
    ShowStatus("Reading photograph !");
    const Outcome read = ReadMeasuredPhotograph(HostPath(dosName), dosName, photo);
    // The status box is removed before any error box, which saves its background in its own slot.
    HideStatus();
    if (!read.ok()) {
        ShowError(read.failure);
        return;
    }
    PhotographPlacement placement = OfferedPlacement(method, photo);
    // Each default is the value shown in brackets, so pressing Enter on an empty field keeps it;
    // text that is not a number sets it to 0.
    AskReal("pixel size in mm [" + RealToText(placement.pixel_mm, 6, 4) + "]:", placement.pixel_mm,
            placement.pixel_mm);
    AskReal("beam centre x, pixel [" + RealToText(placement.centre_x, 7, 1) + "]:",
            placement.centre_x, placement.centre_x);
    AskReal("beam centre y, pixel [" + RealToText(placement.centre_y, 7, 1) + "]:",
            placement.centre_y, placement.centre_y);
    // photo is moved into the install call and is not used after it.
    if (const Outcome installed = InstallPhotograph(method, std::move(photo), placement);
        !installed.ok()) {
        ShowError(installed.failure);
        return;
    }
    drawAgain();
}

void TogglePhotographCommand(const std::function<void()>& drawAgain) {
    // False means no photograph is loaded for the method; the notice stays for two seconds and
    // nothing is redrawn.
    if (!ToggleShownPhotograph(Simulation.Method)) {
        FlashStatusFor("No photograph loaded !", 2000);
        return;
    }
    drawAgain();
}

} // namespace lambro
