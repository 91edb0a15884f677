#!/usr/bin/python3
"""Checks the form-factor table lb.fft against independent references.

Usage:  /usr/bin/python3 tools/check_fft.py [data/SYSTEM/lb.fft]

The table is read the way the program reads it: for atomic number Z the first
line containing "#" + Z + " " is the header; the mass is the text from three
characters before the line's first "." to the end; then the nine numbers
a1 b1 a2 b2 a3 b3 a4 b4 c follow, separated by blanks or line ends.
Every element 1-98 is compared with
  - gemmi's copy of International Tables Vol. C (1992) Table 6.1.1.4 (the
    coefficients must be equal as single-precision numbers),
  - cctbx's copy of the same table (likewise),
  - gemmi's standard atomic weights (equal) and cctbx's (within 0.1 %),
and f(0) = a1 + a2 + a3 + a4 + c must lie within 0.1 of Z (the neutral atom's
electron count; the fits of the 1992 table reach 0.06 from Z for heavy atoms).
Elements 99-106 must have no entry; every line must end in CR LF.
Exits 1 on any difference, and when a reference library is missing.
"""

import os
import sys

try:
    import numpy as np
    import gemmi
    from cctbx.eltbx import xray_scattering, tiny_pse
except ImportError as err:
    print("check_fft.py: FAIL: reference library missing (install python3-cctbx and python3-gemmi, "
          "run with /usr/bin/python3): %s" % err)
    sys.exit(1)


def read_lines(path):
    raw = open(path, "rb").read()
    problems = []
    body = raw.split(b"\n")
    if body[-1] != b"":
        problems.append("the last line has no line end")
    if any(not line.endswith(b"\r") for line in body[:-1]):
        problems.append("a line does not end in CR LF")
    return [line.decode("ascii").rstrip("\r") for line in raw.splitlines()], problems


def read_entry(lines, z):
    """(mass, [a1, b1, ..., c]) of element z as the program reads it, or None."""
    key = "#%d " % z
    for i, line in enumerate(lines):
        if key not in line:
            continue
        dot = line.find(".")
        if dot < 0:
            raise ValueError("header %r has no decimal point" % line)
        mass = float(line[max(dot - 3, 0):])
        numbers = []
        for follow in lines[i + 1:]:
            numbers += follow.split()
            if len(numbers) >= 9:
                break
        if len(numbers) < 9:
            raise ValueError("entry of %d has fewer than nine numbers" % z)
        return mass, [float(x) for x in numbers[:9]]
    return None


def same_single(a, b):
    return np.float32(a) == np.float32(b)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[0] if argv else os.path.join(here, "..", "data", "SYSTEM", "lb.fft")
    lines, errors = read_lines(path)
    worst = 0.0
    for z in range(1, 99):
        el = gemmi.Element(z)
        try:
            entry = read_entry(lines, z)
        except ValueError as err:
            errors.append(str(err))
            continue
        if entry is None:
            errors.append("element %d (%s) has no entry" % (z, el.name))
            continue
        mass, c = entry
        a1, b1, a2, b2, a3, b3, a4, b4, cc = c
        table = [a1, a2, a3, a4, b1, b2, b3, b4, cc]
        ref_gemmi = list(el.it92.get_coefs())
        g = xray_scattering.it1992(el.name, True).fetch()
        ref_cctbx = list(g.array_of_a()) + list(g.array_of_b()) + [g.c()]
        for name, ref in (("gemmi", ref_gemmi), ("cctbx", ref_cctbx)):
            if not all(same_single(x, y) for x, y in zip(table, ref)):
                errors.append("element %d (%s): coefficients %s differ from %s's %s" % (z, el.name, table, name, ref))
        f0 = a1 + a2 + a3 + a4 + cc
        worst = max(worst, abs(f0 - z))
        if abs(f0 - z) > 0.1:
            errors.append("element %d (%s): f(0) = %.5f is not close to Z" % (z, el.name, f0))
        if mass != el.weight:
            errors.append("element %d (%s): mass %r, gemmi's standard atomic weight %r" % (z, el.name, mass, el.weight))
        other = tiny_pse.table(el.name).weight()
        if abs(mass - other) > 1e-3 * other:
            errors.append("element %d (%s): mass %r far from cctbx's %r" % (z, el.name, mass, other))
    for z in range(99, 107):
        if read_entry(lines, z) is not None:
            errors.append("element %d has an entry, but no coefficients are published for it" % z)
    for e in errors:
        print("ERROR " + e)
    print("fft: 98 elements checked against gemmi and cctbx, largest |f(0) - Z| = %.5f, %d errors%s"
          % (worst, len(errors), "  => FAIL" if errors else ""))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
