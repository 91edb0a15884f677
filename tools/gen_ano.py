#!/usr/bin/python3
"""Writes the anomalous-dispersion table data/SYSTEM/lb.ano.

Usage:  /usr/bin/python3 tools/gen_ano.py [--check] [OUTPUT]
        (default OUTPUT data/SYSTEM/lb.ano; --check compares OUTPUT with what the
        generator would write, byte for byte, and writes nothing)

The exact intensity model adds f' + i f'' of each element at the wavelength of the
reflection to its scattering factor. This table holds f' and f'' (electrons) of every
element of lb.fft at
  - the K-alpha-1, K-alpha-2 and mean (2 Ka1 + Ka2) / 3 wavelengths of the ten anodes of
    the radiation table, the mean computed in single precision as the program does;
  - a grid from 0.10 to 2.89 A in steps of 0.01 A, for the Laue spots and the User
    radiation, between whose points the program interpolates linearly in the wavelength;
    near absorption edges more points, halving each interval where the straight line misses the source at
    a quarter, the middle or three quarters of it by more than 0.005 electrons, down to intervals of 0.0002 A.
Sources (cctbx's eltbx, Debian python3-cctbx):
  - Sasaki (1989), KEK Report 88-14: Cromer-Liberman values, tabulated from 0.10 to 2.89 A
    on this 0.01 A grid (cctbx interpolates linearly in the wavelength between these
    points, apart from the finer steps it keeps within a few thousandths of an A of each
    absorption edge); used for every element it holds;
  - Henke, Gullikson & Davis (1993), At. Data Nucl. Data Tables 54, 181: for H, He and
    Po to Pa (84-91), which Sasaki leaves out, at the points of the list from 0.4133 A
    (30 keV, the end of Henke's table) upwards.
Np to Cf (93-98) are in neither table and have no entry: the exact model refuses a
structure that holds one of them.
Sasaki covers Li to Bi (3-83) and U (92). The labels are looked up exactly (a loose look-up
would take "N" for "Np").

An entry:
  #<Z> <symbol> <source> <n>    header: "#", Z, one blank, symbol, sasaki or henke, points
  <lambda> <f'> <f''>           n lines, wavelengths in A strictly increasing
Numbers are written in the shortest form that reads back to the same single-precision
value (cctbx holds them in single precision).
"""

import os
import sys

import numpy as np
from shipped_table import table_path, write_or_check

try:
    import gemmi
    from cctbx.eltbx import henke, sasaki
except ImportError as err:
    sys.exit("gen_ano.py: needs Debian's python3-cctbx and python3-gemmi (run with /usr/bin/python3): %s" % err)

LAST_ELEMENT = 98
GRID_FIRST, GRID_STEP, GRID_POINTS = 0.10, 0.01, 280
# The anodes of the radiation table: K-alpha-1 and K-alpha-2 in A, as the program holds them.
# Largest miss of the linear interpolation at the middle of an interval, electrons, and the
# narrowest interval that is still divided, A (a jump at an edge is left within it).
TOLERANCE = 0.005
NARROWEST = 0.0002
ANODES = [
    ("Cr", 2.2897, 2.293606), ("Mn", 2.10182, 2.10578), ("Fe", 1.936042, 1.93998),
    ("Co", 1.788965, 1.79285), ("Ni", 1.65791, 1.661747), ("Cu", 1.540562, 1.54439),
    ("Zr", 0.78593, 0.79015), ("Nb", 0.7462, 0.75044), ("Mo", 0.7093, 0.71359),
    ("Ag", 0.5594075, 0.563798),
]


def single(x):
    return np.float32(x)


def single_text(x):
    """Shortest decimal text that reads back as the same single-precision number."""
    text = np.format_float_positional(single(x), unique=True, trim="-")
    if float(single(text)) != float(single(x)):
        raise ValueError("%r does not read back" % x)
    return text


def wavelengths():
    """The wavelengths of the table as single-precision numbers, increasing."""
    points = set()
    for _, ka1, ka2 in ANODES:
        k1, k2 = single(ka1), single(ka2)
        mean = (single(2) * k1 + k2) / single(3)  # the program's single-precision mean
        points.update((float(k1), float(k2), float(single(mean))))
    for i in range(GRID_POINTS):
        points.add(float(single(round(GRID_FIRST + i * GRID_STEP, 2))))
    return sorted(points)


def source_of(z):
    name = gemmi.Element(z).name
    for kind, module in (("sasaki", sasaki), ("henke", henke)):
        try:
            return kind, module.table(name, True)
        except Exception:  # cctbx raises RuntimeError for an unknown label
            continue
    return None, None


def value_at(table, lam):
    """(f', f'') of the source at lam as single-precision numbers, or None outside its range."""
    value = table.at_angstrom(float(lam))
    if value.fp() == -9999.0 or value.fdp() == -9999.0:
        return None
    return single(value.fp()), single(value.fdp())


def Misses(table, p0, p1, t):
    """How far the straight line between two points misses the source at the fraction t."""
    (x0, f0), (x1, f1) = p0, p1
    lam = x0 + t * (x1 - x0)
    ref = value_at(table, lam)
    return max(abs(f0[i] + t * (f1[i] - f0[i]) - ref[i]) for i in range(2))


def refined(table, points):
    """The points with more between them wherever the straight line between two points
    misses the source by more than TOLERANCE at a quarter, the middle or three quarters
    of the interval (near absorption edges), down to intervals of NARROWEST A; the middles
    are rounded to five decimals."""
    out = [points[0]]
    for (a, fa), (b, fb) in zip(points, points[1:]):
        stack = [((a, fa), (b, fb))]
        inner = []
        while stack:
            (x0, f0), (x1, f1) = stack.pop()
            if x1 - x0 <= NARROWEST:
                continue
            mid = float(single(round((x0 + x1) / 2, 5)))
            if not x0 < mid < x1:
                continue
            fm = value_at(table, mid)
            if all(Misses(table, (x0, f0), (x1, f1), t) <= TOLERANCE for t in (0.25, 0.5, 0.75)):
                continue
            inner.append((mid, fm))
            stack += [((x0, f0), (mid, fm)), ((mid, fm), (x1, f1))]
        out += sorted(inner) + [(b, fb)]
    return out


def entry_lines(z):
    kind, table = source_of(z)
    if table is None:
        return []
    points = [(lam, v) for lam in wavelengths() for v in [value_at(table, lam)] if v is not None]
    rows = ["%s %s %s" % (single_text(lam), single_text(v[0]), single_text(v[1]))
            for lam, v in refined(table, points)]
    header = "#%d %s %s %d" % (z, gemmi.Element(z).name, kind, len(rows))
    return [header] + rows


def main(argv):
    out = table_path(argv, "lb.ano")
    lines = []
    for z in range(1, LAST_ELEMENT + 1):
        lines += entry_lines(z)
    checked = write_or_check(out, lines, argv)
    if checked is not None:
        return checked
    print("%s: elements 1-%d except those without data" % (out, LAST_ELEMENT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
