#!/usr/bin/python3
"""Checks the anomalous-dispersion table lb.ano against its references.

Usage:  /usr/bin/python3 tools/check_ano.py [data/SYSTEM/lb.ano]

The table is read the way the program reads it: an entry is a header "#Z symbol source n"
and n lines "lambda f' f''" with the wavelengths strictly increasing; between two points
the program interpolates linearly in the wavelength, outside the points it takes the
nearest one. Checked:
  - elements 1-92 have an entry, 93-106 none; the symbol is gemmi's for Z;
  - every point holds the named source's f' and f'' at its wavelength (cctbx's Sasaki or
    Henke table, equal as single-precision numbers);
  - the K-alpha-1, K-alpha-2 and mean wavelengths of every anode of the radiation table are
    points of every Sasaki entry (and of every Henke entry, whose table reaches them);
  - the program's interpolation at the quarter, middle and three-quarter points of every
    interval lies within 0.01 electrons of the source, apart from intervals of at most
    0.0002 A (a jump at an absorption edge lies within them);
  - a second source agrees where both are smooth: at the anode wavelengths, f' and f'' of
    the Sasaki entries lie within 0.8 electrons plus 10 % of the sum of Henke's two
    magnitudes, for every element whose absorption edges are not within 0.05 A of the
    wavelength (the two calculations differ by up to 6 % in f'', by 0.75 electrons in f'
    at short wavelengths and by an electron in f' of heavy atoms a few tenths of an A from
    their L edges; near an edge they differ by several electrons, Henke's table being the
    coarser model there);
  - every line ends in CR LF.
Exits 1 on any difference, and when a reference library is missing.
"""

import os
import sys

try:
    import numpy as np
    import gemmi
    from cctbx.eltbx import henke, sasaki
except ImportError as err:
    print("check_ano.py: FAIL: reference library missing (install python3-cctbx and python3-gemmi, "
          "run with /usr/bin/python3): %s" % err)
    sys.exit(1)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ano import ANODES, single  # noqa: E402  (the radiation table's wavelengths)

LAST_COVERED = 92
SMOOTH_TOLERANCE = 0.8
SMOOTH_SHARE = 0.1
INTERPOLATION_TOLERANCE = 0.01
EDGE_INTERVAL = 0.0002


def read_table(path):
    raw = open(path, "rb").read()
    problems = []
    body = raw.split(b"\n")
    if body[-1] != b"":
        problems.append("the last line has no line end")
    if any(not line.endswith(b"\r") for line in body[:-1]):
        problems.append("a line does not end in CR LF")
    lines = [line.decode("ascii").rstrip("\r") for line in raw.splitlines()]
    entries = {}
    i = 0
    while i < len(lines):
        words = lines[i].split()
        if len(words) != 4 or not words[0].startswith("#"):
            problems.append("line %d: not an entry header: %r" % (i + 1, lines[i]))
            break
        z, symbol, source, n = int(words[0][1:]), words[1], words[2], int(words[3])
        rows = [[float(x) for x in line.split()] for line in lines[i + 1:i + 1 + n]]
        if len(rows) != n or any(len(r) != 3 for r in rows):
            problems.append("entry %d: not %d points of three numbers" % (z, n))
        if any(b[0] <= a[0] for a, b in zip(rows, rows[1:])):
            problems.append("entry %d: wavelengths not increasing" % z)
        entries[z] = (symbol, source, np.array(rows))
        i += 1 + n
    return entries, problems


def interpolate(rows, lam):
    """f', f'' as the program takes them: linear between points, the nearest one outside."""
    return (float(np.interp(lam, rows[:, 0], rows[:, 1])), float(np.interp(lam, rows[:, 0], rows[:, 2])))


def anode_wavelengths():
    out = []
    for name, ka1, ka2 in ANODES:
        k1, k2 = single(ka1), single(ka2)
        out += [(name + " Ka1", float(k1)), (name + " Ka2", float(k2)),
                (name + " mean", float((single(2) * k1 + k2) / single(3)))]
    return out


def edges_near(table, lam, width):
    """True when f'' of the table jumps (an absorption edge) within width of lam."""
    grid = np.linspace(lam - width, lam + width, 201)
    fdp = np.array([table.at_angstrom(float(x)).fdp() for x in grid])
    if (fdp == -9999.0).any():
        return True
    return bool((np.abs(np.diff(fdp)) > 0.05 * (np.abs(fdp).max() + 0.1)).any())


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[0] if argv else os.path.join(here, "..", "data", "SYSTEM", "lb.ano")
    entries, errors = read_table(path)
    worst_interp, worst_smooth, points = 0.0, 0.0, 0
    for z in range(1, 107):
        if z > LAST_COVERED:
            if z in entries:
                errors.append("element %d has an entry, but neither source holds it" % z)
            continue
        if z not in entries:
            errors.append("element %d (%s) has no entry" % (z, gemmi.Element(z).name))
            continue
        symbol, source, rows = entries[z]
        name = gemmi.Element(z).name
        if symbol != name:
            errors.append("element %d: symbol %s, gemmi says %s" % (z, symbol, name))
        if source not in ("sasaki", "henke"):
            errors.append("element %d: unknown source %s" % (z, source))
            continue
        table = (sasaki if source == "sasaki" else henke).table(name, True)
        points += len(rows)
        for lam, fp, fdp in rows:
            ref = table.at_angstrom(float(single(lam)))
            if single(fp) != single(ref.fp()) or single(fdp) != single(ref.fdp()):
                errors.append("element %d at %g A: %g %g, %s has %g %g"
                              % (z, lam, fp, fdp, source, ref.fp(), ref.fdp()))
        held = set(float(single(x)) for x in rows[:, 0])
        for label, lam in anode_wavelengths():
            if lam >= rows[0, 0] and lam not in held:
                errors.append("element %d: %s (%r A) is not a point" % (z, label, lam))
        for (a, b) in zip(rows[:, 0], rows[1:, 0]):
            if b - a <= EDGE_INTERVAL + 1e-9:
                continue
            for t in (0.25, 0.5, 0.75):
                lam = a + t * (b - a)
                ref = table.at_angstrom(float(lam))
                ours = interpolate(rows, lam)
                miss = max(abs(ours[0] - ref.fp()), abs(ours[1] - ref.fdp()))
                worst_interp = max(worst_interp, miss)
                if miss > INTERPOLATION_TOLERANCE:
                    errors.append("element %d at %.5f A: interpolation misses %s by %.4f"
                                  % (z, lam, source, miss))
        if source == "sasaki":
            other = henke.table(name, True)
            for label, lam in anode_wavelengths():
                ours = interpolate(rows, lam)
                ref = other.at_angstrom(lam)
                miss = max(abs(ours[0] - ref.fp()), abs(ours[1] - ref.fdp()))
                smooth = not edges_near(table, lam, 0.05) and not edges_near(other, lam, 0.05)
                if smooth:
                    worst_smooth = max(worst_smooth, miss)
                if smooth and miss > SMOOTH_TOLERANCE + SMOOTH_SHARE * (abs(ref.fp()) + abs(ref.fdp())):
                    errors.append("element %d at %s: f' f'' %.3f %.3f, Henke's %.3f %.3f"
                                  % (z, label, ours[0], ours[1], ref.fp(), ref.fdp()))
    for e in errors[:60]:
        print("ERROR " + e)
    print("ano: %d elements, %d points checked against cctbx's Sasaki and Henke tables; largest "
          "interpolation miss %.4f e, largest Sasaki-Henke difference away from edges %.3f e; "
          "%d errors%s" % (len(entries), points, worst_interp, worst_smooth, len(errors),
                           "  => FAIL" if errors else ""))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
