// Fixtures of the pattern tests: reflections built from indices and a cell, a page writer
// that captures the lines written, and a screen-sized canvas.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/postscript_writer.h"
#include "crystal/structure_record.h"
#include "diffraction/orientation.h"
#include "diffraction/reflection.h"
#include "patterns/spot_list.h"
#include "platform/canvas.h"
#include "support/crlf_lines.h"

namespace lambro::testing {

// A spot at (x, y) of the pattern with its indices and, unless given, intensity 50,
// spacing 1.5 and Bragg angle 0.25.
inline Spot SpotAt(int x, int y, int h, int k, int l, int intensity = 50, float d = 1.5f,
                   float theta = 0.25f) {
    return MakeSpot(x, y, h, k, l, intensity, d, theta);
}
// A reflection of the cell with its true spacing, |F| 1 and the given intensity and theta.
inline Reflection MakeReflection(const CrystalStructure& cell, int h, int k, int l,
                                 int intensity = 50, float theta = 0.0f) {
    const Matrix3 rec = BuildCellMatrices(cell).reciprocal;
    double g[3];
    for (int i = 0; i < 3; ++i)
        g[i] = double(rec.m[i][0]) * h + double(rec.m[i][1]) * k + double(rec.m[i][2]) * l;
    Reflection r;
    r.h = h;
    r.k = k;
    r.l = l;
    r.d = static_cast<float>(1.0 / std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]));
    r.f = 1.0f;
    r.rel_intensity = intensity;
    r.theta = theta;
    return r;
}

// The lines written to a page between construction and Take(), checked for CR LF ends.
struct PageCapture {
    std::ostringstream out;
    PostScriptWriter ps;
    PageCapture() {
        PsOpenStream(ps, out, "", "");
        out.str("");
    }
    std::vector<std::string> Take() {
        std::vector<std::string> lines = CrLfLines(out.str());
        out.str("");
        return lines;
    }
};

// The number of pixels of a colour on the canvas.
inline int CountColour(const Canvas& canvas, int colour) {
    int n = 0;
    for (auto p : canvas.pixels) n += p == colour;
    return n;
}

} // namespace lambro::testing
