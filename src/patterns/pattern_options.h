// PatternOptions: the display options of the pattern drawings that the simulation screen
// sets (geometry choices, zoom, mirror, colours, indices on the PostScript page).
#pragma once

namespace lambro {

struct PatternOptions {
    bool LaueTransmission = true;  // Laue: transmission (true) or back reflection
    bool DebyeSymmetric = true;    // Debye-Scherrer mounting: Symmetric or Straumanis
    bool WeissenbergNormal = true; // Weissenberg: Normal Mode or Equi-Inclination
    float PatternZoom = 1.0f;      // scale of the Laue, precession and Weissenberg films
    bool MirrorPattern = false;    // "mirror X": horizontal offsets negated
    bool ReverseColours = false;   // "reverse col.": black on white
    int PatternColour = 15;        // colour of spots and rings (0 when reversed)
    bool PsWithIndices = false;    // spots on the PostScript page carry their indices
};

} // namespace lambro
