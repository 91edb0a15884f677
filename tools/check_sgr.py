#!/usr/bin/python3
"""Checks the space-group table lb.sgr against gemmi and spglib.

Usage:  /usr/bin/python3 tools/check_sgr.py [data/SYSTEM/lb.sgr]

The table is read by the program's rules: the header of group g is a line in
which "#" + g is followed by a character that is not a digit; the next line is
the data line (setting, Hall number, flag, k, symbol), then the 14 two-character
condition codes and k operator lines.  Operator lines are read by the rules of
the program's operator reading (" X" or "+X" adds x, "-X" subtracts it; the
first "/" gives a one-digit fraction), expanded with the centring translations
of the field-7 lattice code and, for flag 1, with the inversion through the
origin, as the cell filling does.

Every one of spglib's 530 settings (numbered 1, 2, ... within a group in the
order of the Hall numbers) must be found, and:
  - its Hall number and full Hermann-Mauguin symbol are spglib's;
  - the expanded operator set equals gemmi's group for the Hall symbol
    (modulo whole translations), with the identity listed first and no
    operator line more than needed;
  - the flag is 1 exactly when the inversion through the origin is in the
    group, 2 when the group is centrosymmetric otherwise, else 0;
  - the reflection test of the codes never forbids a reflection that gemmi
    finds present (|h|, |k|, |l| <= 12), and no other code of a class would
    forbid more of the absent ones without forbidding a present one;
  - the file is ASCII with CR LF line ends, entries in ascending order, each
    line at most 255 characters, condition lines of 14 right-aligned fields.
Exits 1 on any finding, and when a reference library is missing.
"""

import os
import re
import sys
from fractions import Fraction

try:
    import numpy as np
    import gemmi
    import spglib
except ImportError as err:
    print("check_sgr.py: FAIL: reference library missing (install python3-gemmi and python3-spglib, "
          "run with /usr/bin/python3): %s" % err)
    sys.exit(1)

HMAX = 12
IDENTITY = ((1, 0, 0, 0, 1, 0, 0, 0, 1), (Fraction(0),) * 3)
CLASSES = ["00l", "0k0", "0kl", "h00", "h0l", "hk0", "hkl", "0kk", "hh0", "hhl", "h0h", "hkk", "hkh", "hhh"]
H2, H3, T3 = Fraction(1, 2), Fraction(1, 3), Fraction(2, 3)
CENTRING = {0: [], 4: [(0, H2, H2)], 5: [(H2, 0, H2)], 6: [(H2, H2, 0)],
            7: [(0, H2, H2), (H2, 0, H2), (H2, H2, 0)], 13: [(H2, H2, H2)],
            14: [(T3, H3, H3), (H3, T3, T3)], 15: [(H3, T3, H3), (T3, H3, T3)]}
EXPRESSION = re.compile(r"^-?[XYZ]([+-][XYZ])*(\+[1-9]/[1-9])?$")


# ---------------------------------------------------------------------------
# The program's rules
# ---------------------------------------------------------------------------

def read_expression(e):
    """(coefficients of x, y, z, translation) as the program reads one expression."""
    t = " " + e + " "
    coefs = []
    for letter in "XYZ":
        c = 0
        if " " + letter in t or "+" + letter in t:
            c += 1
        if "-" + letter in t:
            c -= 1
        coefs.append(c)
    shift = Fraction(0)
    p = t.find("/")
    if p >= 0:
        s = t[p - 2:p + 2]
        while s and s[0] not in "123456789+-":
            s = s[1:]
        while s and s[-1] not in "123456789":
            s = s[:-1]
        num, den = s.split("/")
        shift = Fraction(int(num), int(den))
    return coefs, shift


def read_operator(line):
    x, y, z = line.split(",", 2)
    rows = [read_expression(e) for e in (x, y, z)]
    return (tuple(c for coefs, _ in rows for c in coefs), tuple(shift % 1 for _, shift in rows))


def code_test(code, h, k, l):
    """Class-field condition of a code; 'other' codes never allow."""
    def div(x, n):
        return x % n == 0
    tests = {
        1: lambda: div(h, 2), 2: lambda: div(k, 2), 3: lambda: div(l, 2), 4: lambda: div(k + l, 2),
        5: lambda: div(h + l, 2), 6: lambda: div(h + k, 2), 8: lambda: div(k + l, 4),
        9: lambda: div(h + l, 4), 10: lambda: div(h + k, 4), 11: lambda: div(2 * h + l, 2),
        12: lambda: div(2 * h + l, 4), 13: lambda: div(h + k + l, 2), 14: lambda: div(-h + k + l, 3),
        15: lambda: div(h - k + l, 3), 16: lambda: div(h, 4), 17: lambda: div(k, 4), 18: lambda: div(l, 3),
        19: lambda: div(l, 4), 20: lambda: div(l, 6),
        21: lambda: (abs(h) >= abs(k)) & (abs(k) >= abs(l)),
        22: lambda: div(2 * h + k, 2), 23: lambda: div(2 * h + k, 4), 24: lambda: div(h + 2 * k, 2),
        25: lambda: div(h + 2 * k, 4), 26: lambda: div(h, 2) & div(k, 2), 27: lambda: div(k, 2) & div(l, 2),
        28: lambda: div(h, 2) & div(l, 2),
    }
    if code in (0, 7):
        return np.ones(h.shape, dtype=bool)
    if code in tests:
        return tests[code]()
    return np.zeros(h.shape, dtype=bool)


def lattice_allows(code, h, k, l):
    if code == 0:
        return np.ones(h.shape, dtype=bool)
    if code == 7:
        return (h % 2 == k % 2) & (k % 2 == l % 2)
    if code in (4, 5, 6, 13, 14, 15, 21):
        return code_test(code, h, k, l)
    return np.zeros(h.shape, dtype=bool)


def classes_of(h, k, l):
    """Index class 1-14 of each reflection, as the program sorts them."""
    out = np.zeros(h.shape, dtype=int)
    for i, (a, b, c) in enumerate(zip(h, k, l)):
        if a == 0 and b == 0:
            out[i] = 1
        elif a == 0 and c == 0:
            out[i] = 2
        elif b == 0 and c == 0:
            out[i] = 4
        elif a == 0:
            out[i] = 8 if b == c else 3
        elif b == 0:
            out[i] = 11 if a == c else 5
        elif c == 0:
            out[i] = 9 if a == b else 6
        elif a == b == c:
            out[i] = 14
        elif a == b:
            out[i] = 10
        elif b == c:
            out[i] = 12
        elif a == c:
            out[i] = 13
        else:
            out[i] = 7
    return out


def allowed_by_codes(codes, h, k, l, cls):
    g = codes[6]
    if g in (14, 15, 21):
        return lattice_allows(g, h, k, l)
    if g not in (0, 4, 5, 6, 7, 13):
        return np.zeros(h.shape, dtype=bool)
    ok = lattice_allows(g, h, k, l)
    for c in range(1, 15):
        m = cls == c
        ok[m] &= code_test(codes[c - 1], h[m], k[m], l[m])
    return ok


# ---------------------------------------------------------------------------
# Reading the file
# ---------------------------------------------------------------------------

def read_table(path, errors):
    raw = open(path, "rb").read()
    try:
        text = raw.decode("ascii")
    except UnicodeDecodeError:
        errors.append("the table is not ASCII")
        text = raw.decode("latin-1")
    parts = text.split("\n")
    if parts[-1] != "":
        errors.append("the last line has no line end")
    lines = parts[:-1] if parts[-1] == "" else parts
    if any(not line.endswith("\r") for line in parts[:-1]):
        errors.append("a line does not end in CR LF")
    lines = [line[:-1] if line.endswith("\r") else line for line in lines]
    if any(len(line) > 255 for line in lines):
        errors.append("a line is longer than 255 characters")
    return lines


def header_group(line):
    m = re.search(r"#(\d+)(?!\d)", line)
    return int(m.group(1)) if m else None


def lookup(lines, g, s):
    """Entry of group g, setting s by the program's search, or None."""
    key = re.compile("#%d(?!\\d)" % g)
    i = 0
    while i < len(lines):
        if key.search(lines[i]):
            fields = lines[i + 1].split(None, 4)
            if int(fields[0]) == s:
                k = int(fields[3])
                return {"line": i + 1, "setting": s, "hall": int(fields[1]), "flag": int(fields[2]), "k": k,
                        "symbol": fields[4] if len(fields) > 4 else "", "cond": lines[i + 2],
                        "ops": lines[i + 3:i + 3 + k]}
            i += 2
            continue
        i += 1
    return None


# ---------------------------------------------------------------------------
# References
# ---------------------------------------------------------------------------

def reference_settings():
    out, count = [], {}
    for hall in range(1, 531):
        t = spglib.get_spacegroup_type(hall)
        g = t["number"]
        count[g] = count.get(g, 0) + 1
        out.append((g, count[g], hall, t["hall_symbol"], t["international_full"].replace("_", "")))
    return out


def gemmi_operations(hall_symbol):
    ops = gemmi.symops_from_hall(hall_symbol)
    den = gemmi.Op.DEN
    out = set()
    for op in ops:
        R = tuple(x // den for row in op.rot for x in row)
        out.add((R, tuple(Fraction(x, den) % 1 for x in op.tran)))
    return ops, out


def expand(listed, code, flag):
    images = []
    for R, t in listed:
        images.append((R, t))
        if flag == 1:
            images.append((tuple(-x for x in R), tuple(-x % 1 for x in t)))
    out = set(images)
    if code != 0:
        for R, t in images:
            for c in CENTRING.get(code, []):
                out.add((R, tuple((a + b) % 1 for a, b in zip(t, c))))
    return out


# ---------------------------------------------------------------------------
# Checks
# ---------------------------------------------------------------------------

def check_setting(entry, hall, hall_symbol, symbol, grid, cls):
    problems, limits = [], 0
    if entry["hall"] != hall:
        problems.append("Hall number %d, spglib's %d" % (entry["hall"], hall))
    if entry["symbol"] != symbol:
        problems.append("symbol %r, the full symbol is %r" % (entry["symbol"], symbol))
    if not re.fullmatch(r"( \d|\d\d){14}", entry["cond"]):
        problems.append("condition line %r is not 14 right-aligned two-character fields" % entry["cond"])
        return problems, limits
    codes = [int(entry["cond"][2 * j:2 * j + 2]) for j in range(14)]
    listed = []
    for line in entry["ops"]:
        parts = line.split(",")
        if len(parts) != 3 or not all(EXPRESSION.match(p) for p in parts):
            problems.append("operator line %r is not in the plain form the program reads exactly" % line)
            return problems, limits
        listed.append(read_operator(line))
    if not listed or listed[0] != IDENTITY:
        problems.append("the identity is not the first operator line")
    ops, ref = gemmi_operations(hall_symbol)
    minus_one = ((-1, 0, 0, 0, -1, 0, 0, 0, -1), (Fraction(0),) * 3)
    want_flag = 1 if minus_one in ref else (2 if ops.is_centrosymmetric() else 0)
    if entry["flag"] != want_flag:
        problems.append("flag %d, expected %d" % (entry["flag"], want_flag))
    code = codes[6]
    if code not in CENTRING:
        problems.append("field 7 holds %d, not a lattice code" % code)
    got = expand(listed, code, entry["flag"])
    if got != ref:
        problems.append("operators generate %d operations, gemmi's group has %d (%d missing, %d extra)"
                        % (len(got), len(ref), len(ref - got), len(got - ref)))
    images = len(listed) * (1 + len(CENTRING.get(code, []))) * (2 if entry["flag"] == 1 else 1)
    if images != len(ref):
        problems.append("%d operator lines give %d images for a group of order %d" % (len(listed), images, len(ref)))
    h, k, l = grid
    present = ~np.array([ops.is_systematically_absent([a, b, c]) for a, b, c in zip(h, k, l)], dtype=bool)
    allowed = allowed_by_codes(codes, h, k, l, cls)
    wrong = present & ~allowed
    if wrong.any():
        i = int(np.argmax(wrong))
        problems.append("%d present reflections forbidden, e.g. %d %d %d" % (wrong.sum(), h[i], k[i], l[i]))
    limits = int((allowed & ~present).sum())
    if code in (0, 4, 5, 6, 7, 13):
        lat = lattice_allows(code, h, k, l)
        for c in range(1, 15):
            if c == 7:
                continue
            m = cls == c
            hc, kc, lc, pc = h[m], k[m], l[m], present[m]
            mine = int((lat[m] & code_test(codes[c - 1], hc, kc, lc) & ~pc).sum())
            for other in range(0, 29):
                if other == 21:
                    continue
                ok = lat[m] & code_test(other, hc, kc, lc)
                if not (pc & ~ok).any() and int((ok & ~pc).sum()) < mine:
                    problems.append("class %s: code %d allows %d absent reflections, code %d only %d"
                                    % (CLASSES[c - 1], codes[c - 1], mine, other, int((ok & ~pc).sum())))
                    break
    return problems, limits


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[0] if argv else os.path.join(here, "..", "data", "SYSTEM", "lb.sgr")
    errors = []
    lines = read_table(path, errors)
    r = np.arange(-HMAX, HMAX + 1)
    h, k, l = (a.ravel() for a in np.meshgrid(r, r, r, indexing="ij"))
    keep = ~((h == 0) & (k == 0) & (l == 0))
    grid = (h[keep], k[keep], l[keep])
    cls = classes_of(*grid)

    refs = reference_settings()
    last_group, limited, flag2 = 0, [], []
    for g, s, hall, hall_symbol, symbol in refs:
        tag = "%d/%d" % (g, s)
        try:
            entry = lookup(lines, g, s)
        except (ValueError, IndexError) as err:
            errors.append("%s: the search stops at a line that cannot be read: %s" % (tag, err))
            continue
        if entry is None:
            errors.append("%s (%s) has no entry" % (tag, symbol))
            continue
        if g < last_group:
            errors.append("%s comes after group %d (entries must ascend)" % (tag, last_group))
        last_group = g
        try:
            problems, limits = check_setting(entry, hall, hall_symbol, symbol, grid, cls)
        except (ValueError, IndexError) as err:
            problems, limits = ["entry at line %d cannot be read: %s" % (entry["line"], err)], 0
        errors += ["%s (%s): %s" % (tag, symbol, p) for p in problems]
        if limits:
            limited.append(tag)
        if entry["flag"] == 2:
            flag2.append(tag)
    # Headers: one per setting, no stray '#' elsewhere, no setting beyond the known ones.
    headers = [i for i, line in enumerate(lines) if "#" in line]
    if len(headers) != len(refs):
        errors.append("%d lines contain '#', expected one header per setting (%d)" % (len(headers), len(refs)))
    for i in headers:
        if header_group(lines[i]) is None or lines[i].count("#") != 1:
            errors.append("line %d: %r is not a plain header" % (i + 1, lines[i]))
    count = {}
    for g, s, *_ in refs:
        count[g] = s
    for g in range(1, 231):
        if lookup(lines, g, count[g] + 1) is not None:
            errors.append("group %d has a setting %d beyond spglib's list" % (g, count[g] + 1))
    for e in errors:
        print("ERROR " + e)
    print("sgr: %d settings checked against gemmi and spglib; flag 2 in %d settings: %s" % (len(refs), len(flag2),
                                                                                        " ".join(flag2)))
    print("sgr: %d settings allow absent reflections the codes cannot express: %s" % (len(limited), " ".join(limited)))
    print("sgr: %d errors%s" % (len(errors), "  => FAIL" if errors else ""))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
