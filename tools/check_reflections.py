#!/usr/bin/python3
"""Checks LAMBRO's reflections of the sample structures against cctbx.

For every data/CELL/*.cel sample, lambro-batch computes the Laue reflections with
|h|, |k|, |l| <= 5 in a temporary working directory and writes the 3D-file (h, k, l, |F|).
cctbx builds the same structure from the cell file (the space group from the Hall number
that lb.sgr gives the setting, International Tables 1992 form factors, no temperature
factor) and computes |F| by direct summation. The check:

- every listed |F| agrees with cctbx within 1e-4 of F(000);
- the listed reflections are exactly those that cctbx does not call systematically absent,
  except in the settings that data/README.md names under "Encoding limits", where absent
  reflections may also be listed (with |F| = 0) but none that occurs may be missing.

Usage: /usr/bin/python3 tools/check_reflections.py PATH/TO/lambro-batch [SOURCE_DIR]
Needs Debian's python3-cctbx; exits 1 on any difference or when cctbx is missing.
"""
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    from cctbx import crystal, miller, sgtbx, xray
    from cctbx.array_family import flex
    from cctbx.eltbx import tiny_pse
    import spglib
except ImportError as error:  # a missing reference must fail, never pass
    print("check_reflections: reference library missing: %s" % error)
    sys.exit(1)

LIMIT = 5
TOLERANCE = 1e-4  # of F(000)

# The configuration of the run: index limits 5, Laue tube at 100 kV (shortest wavelength
# 0.124 A, so every triple up to 5 of the samples diffracts); the rest as the default file.
CONFIG = [
    "5", "5", "5", "0.5", "0", "180", "0", "20", "0", "100", "30", "57.3", "57.3", "60",
    "30", "1 0 0", "1 0 0", "1 0 0", "1 0 0", "180", "30", "0", "0", "1", "0",
    "Cu", "Cu", "Cu", "Cu", "33.333333",
]


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1").replace("\r\n", "\n").split("\n")


def read_cell(path):
    """The cell file as the program reads it: cell, atoms (label, Z, x, y, z), group/setting."""
    lines = read_lines(path)
    cell = [float(v) for v in lines[0][4:].split()[:6]]
    n = int(lines[1][5:].split()[0])
    atoms = []
    for line in lines[2:2 + n]:
        words = line[4:].split()
        atoms.append((line[:4], int(words[0]), float(words[1]), float(words[2]),
                      float(words[3])))
    rest = lines[2 + n][4:].strip()
    group, _, setting = rest.partition("/")
    return cell, atoms, int(group), int(setting) if setting else 1


def hall_number(sgr_lines, group, setting):
    """The Hall number on the data line of the table's entry for group/setting."""
    for i, line in enumerate(sgr_lines):
        m = re.search(r"#(\d+)(?!\d)", line)
        if m and int(m.group(1)) == group:
            words = sgr_lines[i + 1].split()
            if int(words[0]) == setting:
                return int(words[1])
    raise SystemExit("no entry %d/%d in lb.sgr" % (group, setting))


def encoding_limits(readme):
    """Settings "g/s" named in the "Encoding limits" section of data/README.md."""
    text = open(readme, encoding="utf-8").read()
    start = text.index("### Encoding limits")
    end = text.find("\n## ", start)
    section = text[start:end if end >= 0 else len(text)]
    # Sentences that name settings expressed exactly are no limits.
    sentences = re.split(r"\.\s", section)
    section = " ".join(s for s in sentences if "exactly" not in s)
    return {(int(g), int(s)) for g, s in re.findall(r"\b(\d{1,3})/(\d)\b", section)}


def read_3d_file(path):
    rows = {}
    lines = read_lines(path)
    data = lines.index("[DATA]")
    for line in lines[data + 1:]:
        if line == "[END]":
            break
        h, k, l, f = line.split()
        rows[(int(h), int(k), int(l))] = float(f)
    return rows


def cctbx_reference(cell, atoms, hall):
    symbol = spglib.get_spacegroup_type(hall)["hall_symbol"]
    group = sgtbx.space_group_info(symbol="Hall: " + symbol).group()
    symmetry = crystal.symmetry(unit_cell=cell, space_group=group)
    structure = xray.structure(crystal_symmetry=symmetry)
    for label, z, x, y, w in atoms:
        structure.add_scatterer(xray.scatterer(
            label=label.strip() or "X", site=(x, y, w), u=0.0,
            scattering_type=tiny_pse.table(z).symbol()))
    structure.scattering_type_registry(table="it1992")
    indices = [hkl for hkl in itertools.product(range(-LIMIT, LIMIT + 1), repeat=3)
               if hkl != (0, 0, 0)]
    mset = miller.set(symmetry, flex.miller_index(indices), anomalous_flag=True)
    f_calc = mset.structure_factors_from_scatterers(
        xray_structure=structure, algorithm="direct").f_calc()
    amplitudes = dict(zip(f_calc.indices(), flex.abs(f_calc.data())))
    absent = {hkl for hkl in indices if group.is_sys_absent(hkl)}
    registry = structure.scattering_type_registry()
    f000 = sum(registry.gaussian(sc.scattering_type).at_stol(0) * sc.weight()
               for sc in structure.scatterers()) * group.order_z()
    return amplitudes, absent, f000


def main():
    batch = os.path.abspath(sys.argv[1])
    source = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                             os.path.join(os.path.dirname(__file__), ".."))
    sgr_lines = read_lines(os.path.join(source, "data", "SYSTEM", "lb.sgr"))
    limits = encoding_limits(os.path.join(source, "data", "README.md"))
    samples = sorted(f for f in os.listdir(os.path.join(source, "data", "CELL"))
                     if f.lower().endswith(".cel") and f != "NEW.CEL")
    failures = 0
    work = tempfile.mkdtemp(prefix="lambro-reflections-")
    try:
        for d in ("CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"):
            os.mkdir(os.path.join(work, d))
        for f in ("lb.sgr", "lb.fft"):
            shutil.copy(os.path.join(source, "data", "SYSTEM", f), os.path.join(work, "SYSTEM"))
        with open(os.path.join(work, "SYSTEM", "lambro.cfg"), "wb") as f:
            f.write(("\r\n".join(CONFIG) + "\r\n").encode())
        for sample in samples:
            shutil.copy(os.path.join(source, "data", "CELL", sample), os.path.join(work, "CELL"))
            run = subprocess.run([batch, sample, "laue"], cwd=work, capture_output=True,
                                 text=True)
            if run.returncode != 0:
                print("%s: lambro-batch failed: %s" % (sample, run.stderr.strip()))
                failures += 1
                continue
            ours = read_3d_file(os.path.join(work, "DIFF", sample[:sample.index(".") + 1] + "hkl"))
            cell, atoms, group, setting = read_cell(os.path.join(source, "data", "CELL", sample))
            amplitudes, absent, f000 = cctbx_reference(cell, atoms,
                                                       hall_number(sgr_lines, group, setting))
            occurring = set(amplitudes) - absent
            listed = set(ours)
            missing = occurring - listed
            extra = listed - occurring
            limited = (group, setting) in limits
            worst = max(abs(ours[h] - amplitudes[h]) for h in listed) if listed else 0.0
            problems = []
            if missing:
                problems.append("%d reflections missing, e.g. %s" % (len(missing),
                                                                     sorted(missing)[:3]))
            if extra and not limited:
                problems.append("%d absent reflections listed, e.g. %s" % (len(extra),
                                                                          sorted(extra)[:3]))
            if worst > TOLERANCE * f000:
                problems.append("|F| off by %.4g (F000 %.4g)" % (worst, f000))
            print("%-20s %3d/%d listed %4d, absent listed %3d%s, max |dF|/F000 %.2g %s" % (
                sample, group, setting, len(listed), len(extra),
                " (encoding limit)" if limited else "", worst / f000,
                "FAIL: " + "; ".join(problems) if problems else "ok"))
            failures += bool(problems)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if not samples:
        print("no sample structures found")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
