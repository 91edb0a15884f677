#!/usr/bin/python3
"""Writes the space-group table data/SYSTEM/lb.sgr from cctbx (sgtbx) and spglib.

Usage:  /usr/bin/python3 tools/gen_sgr.py [--limits] [--check] [OUTPUT]
        (default OUTPUT data/SYSTEM/lb.sgr; --limits lists the settings whose
        absences the codes cannot express; --check compares OUTPUT with what
        the generator would write, byte for byte, and writes nothing)

Sources:
  - the 530 settings of the International Tables list and their order: spglib's
    Hall numbers 1-530 (spglib.get_spacegroup_type); a group's settings are
    numbered 1, 2, 3, ... in that order, so 14/1 is P 1 21/c 1 and 14/2 P 1 21/n 1;
  - the full Hermann-Mauguin symbol: spglib's "international_full" without "_";
  - the symmetry operations and the systematic absences: cctbx.sgtbx, built from
    the Hall symbol of the setting.

An entry of the table:
  #<group> setting <s>: <symbol>  <choice>  Hall <hall symbol>   header (the search key)
  <s> <hall number> <flag> <k> <symbol>                     data line
  <14 two-character condition codes>                        condition line
  k operator lines such as -X+Y,-X,Z+1/3

Flag 1: the inversion through the origin is in the group; the program adds the
inverted image of every operator image, so the listed operators are the group's
representatives modulo the inversion and the centring translations.
Flag 2: the group is centrosymmetric but its inversion centre lies off the
origin; the program adds no inverted images, so every operator modulo the
centring translations is listed.  Flag 0: no inversion centre.

Condition codes: for each of the 14 index classes the code whose test, together
with the lattice test of field 7, allows every reflection of the class that
really occurs and, among such codes, forbids the most absent ones (counted on
all indices with |h|, |k|, |l| <= 12).  The lattice test alone decides for the
rhombohedral codes 14 and 15, so the class fields of those entries are 0.
Settings whose absences the codes cannot express exactly are listed with
--limits.
"""

import os
import sys
from fractions import Fraction

import numpy as np

try:
    import spglib
    from cctbx import sgtbx
    from cctbx.array_family import flex
except ImportError as err:          # the table cannot be made without them
    sys.exit("gen_sgr.py: needs Debian's python3-cctbx and python3-spglib (run with /usr/bin/python3): %s" % err)

HMAX = 12           # index range of the absence comparison; 12 covers every period (2, 3, 4, 6)

CLASS_NAMES = ["00l", "0k0", "0kl", "h00", "h0l", "hk0", "hkl",
               "0kk", "hh0", "hhl", "h0h", "hkk", "hkh", "hhh"]

# Lattice codes of field 7 and their centring translations (the centring the
# program adds for the code).
LATTICE_CENTRING = {
    0: set(),
    4: {(0, Fraction(1, 2), Fraction(1, 2))},
    5: {(Fraction(1, 2), 0, Fraction(1, 2))},
    6: {(Fraction(1, 2), Fraction(1, 2), 0)},
    7: {(0, Fraction(1, 2), Fraction(1, 2)), (Fraction(1, 2), 0, Fraction(1, 2)),
        (Fraction(1, 2), Fraction(1, 2), 0)},
    13: {(Fraction(1, 2), Fraction(1, 2), Fraction(1, 2))},
    14: {(Fraction(2, 3), Fraction(1, 3), Fraction(1, 3)), (Fraction(1, 3), Fraction(2, 3), Fraction(2, 3))},
    15: {(Fraction(1, 3), Fraction(2, 3), Fraction(1, 3)), (Fraction(2, 3), Fraction(1, 3), Fraction(2, 3))},
}


def even(x, n):
    return x % n == 0


def lattice_test(code, h, k, l):
    """Reflection test of a field-7 lattice code."""
    if code == 0:
        return np.ones(h.shape, dtype=bool)
    return {
        4: lambda: even(k + l, 2),
        5: lambda: even(h + l, 2),
        6: lambda: even(h + k, 2),
        7: lambda: (h % 2 == k % 2) & (k % 2 == l % 2),
        13: lambda: even(h + k + l, 2),
        14: lambda: even(-h + k + l, 3),
        15: lambda: even(h - k + l, 3),
    }[code]()


# Codes of the class fields (code 21 is a lattice code and 7 means "none" as
# 0 does; 29 stands for "never").
CLASS_TESTS = {
    0: lambda h, k, l: np.ones(h.shape, dtype=bool),
    1: lambda h, k, l: even(h, 2),
    2: lambda h, k, l: even(k, 2),
    3: lambda h, k, l: even(l, 2),
    4: lambda h, k, l: even(k + l, 2),
    5: lambda h, k, l: even(h + l, 2),
    6: lambda h, k, l: even(h + k, 2),
    8: lambda h, k, l: even(k + l, 4),
    9: lambda h, k, l: even(h + l, 4),
    10: lambda h, k, l: even(h + k, 4),
    11: lambda h, k, l: even(2 * h + l, 2),
    12: lambda h, k, l: even(2 * h + l, 4),
    13: lambda h, k, l: even(h + k + l, 2),
    14: lambda h, k, l: even(-h + k + l, 3),
    15: lambda h, k, l: even(h - k + l, 3),
    16: lambda h, k, l: even(h, 4),
    17: lambda h, k, l: even(k, 4),
    18: lambda h, k, l: even(l, 3),
    19: lambda h, k, l: even(l, 4),
    20: lambda h, k, l: even(l, 6),
    22: lambda h, k, l: even(2 * h + k, 2),
    23: lambda h, k, l: even(2 * h + k, 4),
    24: lambda h, k, l: even(h + 2 * k, 2),
    25: lambda h, k, l: even(h + 2 * k, 4),
    26: lambda h, k, l: even(h, 2) & even(k, 2),
    27: lambda h, k, l: even(k, 2) & even(l, 2),
    28: lambda h, k, l: even(h, 2) & even(l, 2),
    29: lambda h, k, l: np.zeros(h.shape, dtype=bool),
}


def index_class(h, k, l):
    """Index class 1-14 of every reflection (0 for 000), as the program sorts them."""
    zh, zk, zl = h == 0, k == 0, l == 0
    cls = np.zeros(h.shape, dtype=np.int8)
    rules = [
        (1, zh & zk & ~zl), (2, zh & ~zk & zl), (4, ~zh & zk & zl),
        (8, zh & ~zk & ~zl & (k == l)), (3, zh & ~zk & ~zl & (k != l)),
        (11, ~zh & zk & ~zl & (h == l)), (5, ~zh & zk & ~zl & (h != l)),
        (9, ~zh & ~zk & zl & (h == k)), (6, ~zh & ~zk & zl & (h != k)),
    ]
    nz = ~zh & ~zk & ~zl
    rules += [
        (14, nz & (h == k) & (k == l)), (10, nz & (h == k) & (k != l)),
        (12, nz & (k == l) & (h != k)), (13, nz & (h == l) & (h != k)),
        (7, nz & (h != k) & (k != l) & (h != l)),
    ]
    for c, mask in rules:
        cls[mask] = c
    return cls


def index_grid():
    r = np.arange(-HMAX, HMAX + 1)
    h, k, l = (a.ravel() for a in np.meshgrid(r, r, r, indexing="ij"))
    keep = ~((h == 0) & (k == 0) & (l == 0))
    return h[keep], k[keep], l[keep]


# ---------------------------------------------------------------------------
# Operators
# ---------------------------------------------------------------------------

def fraction_text(f):
    """A translation as the program reads it: one-digit numerator and denominator."""
    if f.numerator > 9 or f.denominator > 9:
        raise ValueError("translation %s cannot be written with one-digit numbers" % f)
    return "%d/%d" % (f.numerator, f.denominator)


def operator_text(R, t):
    """Operator line such as -X+Y,-X,Z+1/3 from a rotation (9 integers) and translation."""
    rows = []
    for r in range(3):
        s = ""
        for c, letter in zip(R[3 * r:3 * r + 3], "XYZ"):
            if c not in (-1, 0, 1):
                raise ValueError("rotation element %d cannot be written" % c)
            if c:
                s += ("-" if c < 0 else ("+" if s else "")) + letter
        if not s:
            raise ValueError("rotation row %d is empty" % r)
        if t[r]:
            s += "+" + fraction_text(t[r])
        rows.append(s)
    return ",".join(rows)


def rt_of(op):
    """(rotation tuple, translation tuple of Fractions in [0, 1)) of a cctbx rt_mx."""
    R = tuple(int(x) for x in op.r().num())
    assert op.r().den() == 1
    den = op.t().den()
    t = tuple(Fraction(x, den) % 1 for x in op.t().num())
    return R, t


def listed_operators(sg):
    """(flag, [(R, t), ...]): the operator lines of an entry."""
    reps = [rt_of(s) for s in sg.smx()]
    if not sg.is_centric():
        return 0, reps
    if sg.is_origin_centric():
        return 1, reps
    inversion = [rt_of(op) for op in sg.all_ops() if tuple(op.r().num()) == (-1, 0, 0, 0, -1, 0, 0, 0, -1)]
    t_inv = inversion[0][1]
    inverted = [(tuple(-x for x in R), tuple((a - b) % 1 for a, b in zip(t_inv, t))) for R, t in reps]
    return 2, reps + inverted


def lattice_code(sg):
    ltr = {tuple(Fraction(x, v.den()) % 1 for x in v.num()) for v in sg.ltr()}
    ltr.discard((0, 0, 0))
    for code, cent in LATTICE_CENTRING.items():
        if cent == ltr:
            return code
    raise ValueError("centring %s has no lattice code" % sorted(ltr))


# ---------------------------------------------------------------------------
# Condition codes
# ---------------------------------------------------------------------------

def condition_codes(sg, grid, cls):
    """(codes, limits): the 14 codes and, per class, the number of absent reflections they allow."""
    h, k, l = grid
    present = ~np.array(sg.is_sys_absent(flex.miller_index(list(zip(h.tolist(), k.tolist(), l.tolist())))),
                        dtype=bool)
    lat = lattice_code(sg)
    lattice_ok = lattice_test(lat, h, k, l)
    if np.any(present & ~lattice_ok):
        raise ValueError("lattice code %d forbids a reflection that occurs" % lat)
    codes, limits = [0] * 14, {}
    if lat in (14, 15):
        codes[6] = lat
        over = lattice_ok & ~present
        for c in range(1, 15):
            n = int(np.sum(over & (cls == c)))
            if n:
                limits[CLASS_NAMES[c - 1]] = n
        return codes, limits
    for c in range(1, 15):
        m = cls == c
        hc, kc, lc = h[m], k[m], l[m]
        pc, lat_c = present[m], lattice_ok[m]
        if c == 7:
            # The general class carries the lattice code itself.
            codes[6] = lat
            n = int(np.sum(lat_c & ~pc))
            if n:
                limits["hkl"] = n
            continue
        best = None
        for code, test in CLASS_TESTS.items():
            allowed = lat_c & test(hc, kc, lc)
            if np.any(pc & ~allowed):
                continue            # would forbid a reflection that occurs
            n_over = int(np.sum(allowed & ~pc))
            if best is None or n_over < best[1]:
                best = (code, n_over)
        codes[c - 1] = best[0]
        if best[1]:
            limits[CLASS_NAMES[c - 1]] = best[1]
    return codes, limits


# ---------------------------------------------------------------------------
# Table
# ---------------------------------------------------------------------------

def settings():
    """(group, setting, hall number, hall symbol, full symbol, choice) in Hall order."""
    out, count = [], {}
    for hall in range(1, 531):
        t = spglib.get_spacegroup_type(hall)
        g = t["number"]
        count[g] = count.get(g, 0) + 1
        out.append((g, count[g], hall, t["hall_symbol"], t["international_full"].replace("_", ""), t["choice"]))
    return out


def build_entries():
    grid = index_grid()
    cls = index_class(*grid)
    entries = []
    for g, s, hall, hall_symbol, symbol, choice in settings():
        sg = sgtbx.space_group(hall_symbol)
        if sg.type().number() != g:
            raise ValueError("Hall symbol %s is not group %d" % (hall_symbol, g))
        flag, ops = listed_operators(sg)
        if ops[0] != ((1, 0, 0, 0, 1, 0, 0, 0, 1), (0, 0, 0)):
            raise ValueError("%d/%d: the identity is not the first operator" % (g, s))
        codes, limits = condition_codes(sg, grid, cls)
        entries.append({"group": g, "setting": s, "hall": hall, "hall_symbol": hall_symbol,
                        "symbol": symbol, "choice": choice, "flag": flag, "codes": codes,
                        "ops": [operator_text(R, t) for R, t in ops], "limits": limits})
    return entries


def choice_text(choice):
    """The setting's choice as spglib names it, in words for the header line."""
    if choice in ("1", "2"):
        return "  origin choice " + choice
    if choice in ("H", "R"):
        return "  hexagonal axes" if choice == "H" else "  rhombohedral axes"
    if not choice:
        return ""
    if choice[0] in "12":
        return "  origin choice %s, axes %s" % (choice[0], choice[1:])
    if choice[-1] in "123":
        return "  unique axis %s, cell choice %s" % (choice[:-1], choice[-1])
    if len(choice) == 1:
        return "  unique axis " + choice
    return "  axes " + choice


def entry_lines(e):
    lines = ["#%d setting %d: %s%s  Hall %s" % (e["group"], e["setting"], e["symbol"], choice_text(e["choice"]),
                                             e["hall_symbol"]),
             "%d %d %d %d %s" % (e["setting"], e["hall"], e["flag"], len(e["ops"]), e["symbol"]),
             "".join("%2d" % c for c in e["codes"])]
    lines += e["ops"]
    return lines


def compare_with_file(text, path):
    """--check: the committed table must be exactly what the generator writes."""
    with open(path, "rb") as f:
        old = f.read()
    if old == text:
        print("%s is up to date with its generator" % path)
        return 0
    old_lines, new_lines = old.split(b"\r\n"), text.split(b"\r\n")
    for n, (a, b) in enumerate(zip(old_lines, new_lines), 1):
        if a != b:
            print("FAIL %s line %d differs from the generator: %r, expected %r" % (path, n, a, b))
            break
    else:
        print("FAIL %s has %d lines, the generator writes %d" % (path, len(old_lines), len(new_lines)))
    return 1


def main(argv):
    show_limits = "--limits" in argv
    args = [a for a in argv if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    out = args[0] if args else os.path.join(here, "..", "data", "SYSTEM", "lb.sgr")
    entries = build_entries()
    lines = []
    for e in entries:
        lines += entry_lines(e)
    text = "".join(line + "\r\n" for line in lines).encode("ascii")
    if "--check" in argv:
        return compare_with_file(text, out)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(text)
    off_origin = ["%d/%d" % (e["group"], e["setting"]) for e in entries if e["flag"] == 2]
    limited = [e for e in entries if e["limits"]]
    print("%s: %d settings of %d groups; flag 2 (inversion centre off the origin) in %d: %s"
          % (out, len(entries), len({e["group"] for e in entries}), len(off_origin), " ".join(off_origin)))
    print("settings whose absences the codes cannot express exactly: %d" % len(limited))
    if show_limits:
        for e in limited:
            print("  %d/%d %s: absent but allowed %s" % (e["group"], e["setting"], e["symbol"],
                                                        ", ".join("%s %d" % kv for kv in e["limits"].items())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
