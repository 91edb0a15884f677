// Writes a canvas as a PNG picture (8-bit palette image with the current 16 colours): the
// screen as it is shown, saved from the window, lambro-batch's --png, and what tests look at.
#pragma once

#include "platform/canvas.h"

#include <string>

namespace lambro {

// Writes the whole canvas to a host path with the current palette; false on failure.
bool WriteCanvasPng(const Canvas& canvas, const std::string& hostPath);

} // namespace lambro
