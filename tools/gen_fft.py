#!/usr/bin/python3
"""Writes the form-factor table data/SYSTEM/lb.fft.

Usage:  /usr/bin/python3 tools/gen_fft.py [--check] [OUTPUT]
        (default OUTPUT data/SYSTEM/lb.fft; --check compares OUTPUT with what the
        generator would write, byte for byte, and writes nothing)

Sources:
  - scattering-factor coefficients a1..a4, b1..b4, c of the neutral atoms H (1)
    to Cf (98): International Tables for Crystallography Vol. C (1992),
    Table 6.1.1.4, as cctbx.eltbx.xray_scattering.it1992 holds them (single
    precision; written here in the shortest form that reads back to the same
    single-precision value, which is the printed value of the table);
  - relative atomic masses: the standard atomic weights that gemmi's element
    table holds (gemmi.Element(z).weight; for elements without stable isotopes
    the mass number of the longest-lived isotope).
Elements 99 to 106 have no published four-Gaussian coefficients and are left out.

An entry:
  #<Z> <symbol> <mass>          header: "#", Z, one blank; the mass ends the line and
                                the three characters before its point hold its integer part
  a1 b1 a2 b2 a3 b3 a4 b4 c     the nine coefficients on one line
"""

import os
import sys

import numpy as np
from shipped_table import table_path, write_or_check

try:
    import gemmi
    from cctbx.eltbx import xray_scattering
except ImportError as err:
    sys.exit("gen_fft.py: needs Debian's python3-cctbx and python3-gemmi (run with /usr/bin/python3): %s" % err)

LAST_ELEMENT = 98


def single_text(x):
    """Shortest decimal text that reads back as the same single-precision number."""
    text = str(np.float32(x))
    if "e" in text or "E" in text:
        raise ValueError("coefficient %r would need an exponent" % x)
    return text


def mass_text(weight):
    """The mass with its integer part right-aligned in three characters."""
    text = repr(float(weight))
    whole, frac = text.split(".")
    if len(whole) > 3:
        raise ValueError("mass %s has more than three digits before the point" % text)
    return "%3s.%s" % (whole, frac)


def entry_lines(z):
    el = gemmi.Element(z)
    g = xray_scattering.it1992(el.name, True).fetch()
    a, b = list(g.array_of_a()), list(g.array_of_b())
    if len(a) != 4 or len(b) != 4:
        raise ValueError("%s: expected four Gaussians" % el.name)
    coefs = [a[0], b[0], a[1], b[1], a[2], b[2], a[3], b[3], g.c()]
    header = "#%d %-2s %s" % (z, el.name, mass_text(el.weight))
    return [header, " ".join("%9s" % single_text(c) for c in coefs)]


def main(argv):
    out = table_path(argv, "lb.fft")
    lines = []
    for z in range(1, LAST_ELEMENT + 1):
        lines += entry_lines(z)
    checked = write_or_check(out, lines, argv)
    if checked is not None:
        return checked
    print("%s: elements 1-%d" % (out, LAST_ELEMENT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
