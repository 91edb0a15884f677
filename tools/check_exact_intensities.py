#!/usr/bin/python3
"""Checks the exact intensity model's reflections of the sample structures against cctbx.

Every data/CELL/*.cel sample is given temperature factors (B = 0.4 + 0.7 i A^2 for its
i-th atom, i from 0; NaCl B = 1.6 for both) and computed by lambro-exact-reflections in a
temporary working directory: powder with Cu radiation (mean wavelength, and K-alpha-1 and
K-alpha-2 with the split) and Laue at 100 kV (every reflection at the wavelength of its own
spot). cctbx builds the same structure (the space group from the Hall number lb.sgr gives
the setting, International Tables 1992 form factors, u_iso = B / 8 pi^2, f' and f'' from
its Sasaki table, or Henke's for the elements Sasaki lacks, at the reflection's wavelength)
and computes F by direct summation. The check:

- every |F| agrees with cctbx within 1e-4 of F(000), powder and Laue; for Laue the
  wavelength of a spot is taken within the range of the element's table (0.10-2.89 A for
  Sasaki's, 0.42-2.89 A for Henke's, on the 0.01 A grid; the program holds f' and f'' at
  the nearest end beyond it), and spots within 0.001 A of an absorption edge
  of an element present are counted apart (f' and f'' jump there, and the program's table
  interpolates over 0.0002 A at most);
- every powder intensity agrees with cctbx's |F|^2 (1 + cos^2 2t) / (sin^2 t cos t), times
  0.497 for K-alpha-2 (the radiation table's I1/I2 for Cu, K-alpha-2 over K-alpha-1), within
  0.2 % of the strongest;
- K-alpha-1 and K-alpha-2 reflections lie at the Bragg angles of their wavelengths
  (1.540562 and 1.54439 A) within 0.001 degrees 2 theta;
- the powder lines over the whole Cu sphere (the program's index limits 2 a / lambda, ...):
  cctbx's unique reflections with their multiplicities give
  |F|^2 LP multiplicity (times 0.497 for K-alpha-2), summed per spacing (d to five
  decimals) and per tube line; every line agrees with the program's in per cent of the
  strongest within 0.2 % of the strongest, and lies at its 2 theta within 0.001 degrees;
  the program has exactly these lines.

Usage: /usr/bin/python3 tools/check_exact_intensities.py PATH/TO/lambro-exact-reflections [SOURCE_DIR]
Needs Debian's python3-cctbx; exits 1 on any difference or when cctbx is missing.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from cctbx import crystal, miller, sgtbx, xray
    from cctbx.array_family import flex
    from cctbx.eltbx import henke, sasaki, tiny_pse
    import spglib
except ImportError as error:  # a missing reference must fail, never pass
    print("check_exact_intensities: reference library missing: %s" % error)
    sys.exit(1)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_reflections import hall_number, read_cell, read_lines  # noqa: E402

F_TOLERANCE = 1e-4  # of F(000)
I_TOLERANCE = 2e-3  # of the strongest
ANGLE_TOLERANCE = 0.001  # degrees 2 theta
KA1, KA2, RATIO = 1.540562, 1.54439, 0.497
TABLE_RANGE = (0.10, 2.89)
EDGE_MARGIN = 0.001

# Limits 5 (powder: the whole Cu sphere), Laue tube at 100 kV, f_min 0, Cu for every method.
CONFIG = [
    "5", "5", "5", "0", "0", "180", "0", "20", "0", "100", "30", "57.3", "57.3", "60",
    "30", "1 1 0", "1 0 0", "1 0 0", "1 0 0", "180", "30", "0", "0", "1", "0",
    "Cu", "Cu", "Cu", "Cu", "33.333333",
]


def write_config(work, limits):
    lines = list(limits) + CONFIG[3:]
    with open(os.path.join(work, "SYSTEM", "lambro.cfg"), "wb") as f:
        f.write(("\r\n".join(str(x) for x in lines) + "\r\n").encode())


def sphere_limits(cell):
    """Index limits that hold every reflection of the Cu K-alpha-2 sphere (|h| <= a / d)."""
    return [int(math.ceil(2 * edge / KA2)) for edge in cell[:3]]


def with_b(path, sample):
    """The cell file's lines with a B on every atom line; the B values in file order."""
    lines = read_lines(path)
    n = int(lines[1][5:].split()[0])
    bs = []
    for i in range(n):
        b = 1.6 if sample == "nacl.cel" else round(0.4 + 0.7 * i, 2)
        words = lines[2 + i][4:].split()
        lines[2 + i] = lines[2 + i][:4] + "  " + " ".join(words[:4]) + "  %g" % b
        bs.append(b)
    return "\r\n".join(line for line in lines if line != "") + "\r\n", bs


def dispersion_table(symbol):
    for module in (sasaki, henke):
        try:
            return module.table(symbol, True)
        except Exception:
            continue
    raise SystemExit("no f' f'' for %s" % symbol)


RANGES = {}


def valid_range(table):
    """The first and last point of the 0.01 A grid from 0.10 to 2.89 A where the table has
    values (Henke's ends at 0.4133 A; 2.89 A held in single precision lies just beyond the
    end of most of Sasaki's)."""
    key = table.label()
    if key not in RANGES:
        # The grid points as single-precision numbers, as the program holds them.
        grid = [float(np.float32(round(TABLE_RANGE[0] + 0.01 * i, 2))) for i in range(280)]
        valid = [x for x in grid if table.at_angstrom(x).fp() != -9999.0]
        RANGES[key] = (valid[0], valid[-1])
    return RANGES[key]


def at_wavelength(table, lam):
    lo, hi = valid_range(table)
    value = table.at_angstrom(min(max(lam, lo), hi))
    return value.fp(), value.fdp()


def near_edge(tables, lam):
    lam = min(max(lam, TABLE_RANGE[0]), TABLE_RANGE[1])
    for t in tables:
        below = t.at_angstrom(max(lam - EDGE_MARGIN, TABLE_RANGE[0])).fdp()
        above = t.at_angstrom(min(lam + EDGE_MARGIN, TABLE_RANGE[1])).fdp()
        if abs(below - above) > 0.2:
            return True
    return False


def reference_structure(cell, atoms, bs, hall):
    symbol = spglib.get_spacegroup_type(hall)["hall_symbol"]
    group = sgtbx.space_group_info(symbol="Hall: " + symbol).group()
    symmetry = crystal.symmetry(unit_cell=cell, space_group=group)
    structure = xray.structure(crystal_symmetry=symmetry)
    for (label, z, x, y, w), b in zip(atoms, bs):
        structure.add_scatterer(xray.scatterer(
            label=label.strip() or "X", site=(x, y, w), u=b / (8 * math.pi ** 2),
            scattering_type=tiny_pse.table(z).symbol()))
    structure.scattering_type_registry(table="it1992")
    return structure, group


def cctbx_f(structure, indices, lam):
    """F of the indices at one wavelength, f' and f'' of every scatterer at it."""
    s = structure.deep_copy_scatterers()
    for sc in s.scatterers():
        sc.fp, sc.fdp = at_wavelength(dispersion_table(sc.scattering_type), lam)
    mset = miller.set(s.crystal_symmetry(), flex.miller_index(indices), anomalous_flag=True)
    f = mset.structure_factors_from_scatterers(xray_structure=s, algorithm="direct").f_calc()
    return dict(zip(f.indices(), f.data()))


def laue_f(p1, registry, rows):
    """F of every Laue reflection at its own wavelength, summed over the P1 atoms."""
    sites = np.array(p1.sites_frac())
    types = [sc.scattering_type for sc in p1.scatterers()]
    u = np.array([sc.u_iso for sc in p1.scatterers()])
    out = []
    for h, k, l, d, lam in rows:
        stol2 = 0.25 / d ** 2
        phase = 2 * np.pi * (sites @ np.array([h, k, l], dtype=float))
        factors = []
        for t in types:
            fp, fdp = at_wavelength(dispersion_table(t), lam)
            factors.append(registry.gaussian(t).at_stol_sq(stol2) + fp + 1j * fdp)
        factors = np.array(factors) * np.exp(-8 * np.pi ** 2 * u * stol2)
        out.append(complex(np.sum(factors * np.exp(1j * phase))))
    return out


def lines_of(tool, work, sample, split):
    args = [tool, sample, "powder"] + (["split"] if split else [])
    done = subprocess.run(args, cwd=work, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.strip())
    out = []
    for line in done.stdout.splitlines():
        w = line.split()
        if w[0] == "L":
            out.append((int(w[1]), int(w[2]), int(w[3]), int(w[4]), float(w[5]), float(w[6]),
                        float(w[7])))
    return out


def reference_lines(structure, split):
    """{(tube line, d to 5 decimals): [summed intensity, d, wavelength]} of cctbx's
    unique reflections that diffract (d >= lambda / 2)."""
    symmetry = structure.crystal_symmetry()
    full = miller.build_set(symmetry, anomalous_flag=True, d_min=KA1 / 2 * 0.999)
    waves = [(1, KA1, 1.0), (2, KA2, RATIO)] if split else [(0, (2 * KA1 + KA2) / 3, 1.0)]
    out = {}
    uc = structure.unit_cell()
    for line, lam, weight in waves:
        lam = float(np.float32(lam))
        keep = flex.bool([uc.d(h) >= lam / 2 for h in full.indices()])
        mset = full.select(keep)
        f = cctbx_f(structure, list(mset.indices()), lam)
        mult = dict(zip(mset.indices(), mset.multiplicities().data()))
        for h in mset.indices():
            d = uc.d(h)
            t = math.asin(lam / (2 * d))
            intensity = abs(f[h]) ** 2 * lp_powder(t) * mult[h] * weight
            if abs(f[h]) < 1e-3:  # absent
                continue
            key = (line, round(d, 5))
            entry = out.setdefault(key, [0.0, d, lam])
            entry[0] += intensity
    return out


def check_lines(tool, work, sample, structure, split):
    ours = lines_of(tool, work, sample, split)
    ref = reference_lines(structure, split)
    strongest = max(v[0] for v in ref.values())
    problems = []
    worst_i = worst_t = 0.0
    seen = set()
    for line, h, k, l, d, theta, percent in ours:
        key = (line, round(structure.unit_cell().d((h, k, l)), 5))
        if key not in ref:
            problems.append("line %d %d %d (%d) not in cctbx's" % (h, k, l, line))
            continue
        seen.add(key)
        total, _, lam = ref[key]
        worst_i = max(worst_i, abs(percent - 100 * total / strongest) / 100)
        d_label = structure.unit_cell().d((h, k, l))
        worst_t = max(worst_t, abs(2 * math.degrees(theta - math.asin(lam / (2 * d_label)))))
    missing = [k for k in ref if k not in seen and 100 * ref[k][0] / strongest > 1e-3]
    if missing:
        problems.append("%d lines of cctbx missing, e.g. %s" % (len(missing), missing[:3]))
    if worst_i > I_TOLERANCE:
        problems.append("line intensity off by %.3g of the strongest" % worst_i)
    if worst_t > ANGLE_TOLERANCE:
        problems.append("line 2 theta off by %.4g degrees" % worst_t)
    return problems, worst_i, worst_t, len(ours)


def run(tool, work, sample, method, split=False):
    args = [tool, sample, method] + (["split"] if split else [])
    done = subprocess.run(args, cwd=work, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(done.stderr.strip())
    rows = []
    for line in done.stdout.splitlines():
        w = line.split()
        if w[0] != "R":
            continue
        rows.append((int(w[1]), int(w[2]), int(w[3]), int(w[4]), float(w[5]), float(w[6]),
                     float(w[7]), float(w[8]), float(w[9])))
    return rows


def lp_powder(theta):
    return (1 + math.cos(2 * theta) ** 2) / (math.sin(theta) ** 2 * math.cos(theta))


def check_sample(tool, work, source, sgr_lines, sample):
    write_config(work, ["5", "5", "5"])
    text, bs = with_b(os.path.join(source, "data", "CELL", sample), sample)
    with open(os.path.join(work, "CELL", sample), "wb") as f:
        f.write(text.encode("latin-1"))
    cell, atoms, group_number, setting = read_cell(os.path.join(work, "CELL", sample))
    structure, group = reference_structure(cell, atoms, bs, hall_number(sgr_lines, group_number, setting))
    registry = structure.scattering_type_registry()
    f000 = sum(registry.gaussian(sc.scattering_type).at_stol(0) * sc.weight()
               for sc in structure.scatterers()) * group.order_z()
    problems = []
    worst_f = worst_i = worst_angle = 0.0
    uc = structure.unit_cell()
    for split in (False, True):
        rows = run(tool, work, sample, "powder", split)
        strongest = max(r[8] for r in rows) if rows else 1.0
        by_lambda = {}
        for r in rows:
            by_lambda.setdefault(r[6], []).append(r)
        for lam, group_rows in by_lambda.items():
            ref = cctbx_f(structure, [(r[1], r[2], r[3]) for r in group_rows], lam)
            for line, h, k, l, d, theta, lam_r, f, intensity in group_rows:
                fref = ref[(h, k, l)]
                worst_f = max(worst_f, abs(f - abs(fref)) / f000)
                d_ref = uc.d((h, k, l))
                t_ref = math.asin(lam / (2 * d_ref))
                weight = RATIO if line == 2 else 1.0
                i_ref = abs(fref) ** 2 * lp_powder(t_ref) * weight
                worst_i = max(worst_i, abs(intensity - i_ref) / strongest)
                if line in (1, 2):
                    want = KA1 if line == 1 else KA2
                    if abs(lam - want) > 1e-6:
                        problems.append("line %d at %g A" % (line, lam))
                    worst_angle = max(worst_angle, abs(2 * math.degrees(theta - math.asin(want / (2 * d_ref)))))
    line_report = []
    write_config(work, sphere_limits(cell))
    for split in (False, True):
        found, wi, wt, count = check_lines(tool, work, sample, structure, split)
        problems += found
        line_report.append("%d lines %.2g %.2g" % (count, wi, wt))
    write_config(work, ["5", "5", "5"])
    laue = run(tool, work, sample, "laue")
    p1 = structure.expand_to_p1()
    tables = [dispersion_table(sc.scattering_type) for sc in structure.scatterers()]
    refs = laue_f(p1, registry, [(r[1], r[2], r[3], uc.d((r[1], r[2], r[3])), r[6]) for r in laue])
    edges = 0
    worst_laue = 0.0
    for r, fref in zip(laue, refs):
        miss = abs(r[7] - abs(fref)) / f000
        if near_edge(tables, r[6]):
            edges += 1
            continue
        worst_laue = max(worst_laue, miss)
    if worst_f > F_TOLERANCE or worst_laue > F_TOLERANCE:
        problems.append("|F| off by %.3g (powder) %.3g (Laue) of F000" % (worst_f, worst_laue))
    if worst_i > I_TOLERANCE:
        problems.append("intensity off by %.3g of the strongest" % worst_i)
    if worst_angle > ANGLE_TOLERANCE:
        problems.append("2 theta off by %.4g degrees" % worst_angle)
    print("%-18s powder |dF|/F000 %.2g, |dI|/Imax %.2g, K-alpha 2theta %.2g deg; lines (mean; "
          "split: count, |dI|/Imax, 2theta) %s; Laue %d spots |dF|/F000 %.2g (%d near an edge) %s" % (
              sample, worst_f, worst_i, worst_angle, "; ".join(line_report), len(laue), worst_laue, edges,
              "FAIL: " + "; ".join(problems) if problems else "ok"))
    return not problems


def main():
    tool = os.path.abspath(sys.argv[1])
    source = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                             os.path.join(os.path.dirname(__file__), ".."))
    sgr_lines = read_lines(os.path.join(source, "data", "SYSTEM", "lb.sgr"))
    samples = sorted(f for f in os.listdir(os.path.join(source, "data", "CELL"))
                     if f.lower().endswith(".cel") and f != "NEW.CEL")
    failures = 0
    work = tempfile.mkdtemp(prefix="lambro-exact-")
    try:
        for d in ("CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"):
            os.mkdir(os.path.join(work, d))
        for f in ("lb.sgr", "lb.fft", "lb.ano"):
            shutil.copy(os.path.join(source, "data", "SYSTEM", f), os.path.join(work, "SYSTEM"))
        for sample in samples:
            try:
                failures += not check_sample(tool, work, source, sgr_lines, sample)
            except RuntimeError as error:
                print("%s: lambro-exact-reflections failed: %s" % (sample, error))
                failures += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if not samples:
        print("no sample structures found")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
