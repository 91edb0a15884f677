#!/usr/bin/python3
"""Atoms in the unit cell of each cell file, as independent libraries count them.

Usage:  /usr/bin/python3 tools/cell_atom_counts.py [--check FILE] [--cpp] [DIR or .cel files ...]
        (default DIR data/CELL; NEW.CEL, the editor's template, is left out)

Each cell file is read by its format (cell line, atom count, atom lines with the
label in characters 1-4, the space-group line "RGNR g" or "RGNR g/s").  The
setting s is the s-th of group g in spglib's Hall-number order (the order of
the space-group table).  The unit cell is filled twice, independently:
  - cctbx: the sum of the site multiplicities (sites closer than 0.5 A to a
    symmetry image count as one special position);
  - gemmi: the distinct images of every site under the Hall symbol's
    operations, compared modulo whole cell translations within 0.001.
The two counts must agree.  Prints "name count" per file.
--check FILE: FILE (the C++ test of the sample structures) must hold the same
count for every file as a line {"name", count}; exits 1 on any difference.
--cpp: prints those table lines instead, ready to paste into the test.
"""

import glob
import os
import re
import sys

try:
    import numpy as np
    import gemmi
    import spglib
    from cctbx import crystal, xray
    from cctbx.array_family import flex
except ImportError as err:
    print("cell_atom_counts.py: FAIL: reference library missing (install python3-cctbx, python3-gemmi and "
          "python3-spglib, run with /usr/bin/python3): %s" % err)
    sys.exit(1)


def hall_symbol(group, setting):
    count = 0
    for hall in range(1, 531):
        t = spglib.get_spacegroup_type(hall)
        if t["number"] == group:
            count += 1
            if count == setting:
                return t["hall_symbol"]
    raise ValueError("space group %d has no setting %d" % (group, setting))


def read_cell_file(path):
    lines = open(path, "rb").read().decode("latin-1").splitlines()
    cell = [float(x) for x in lines[0][4:].split()[:6]]
    n = int(lines[1][5:].split()[0])
    atoms = []
    for line in lines[2:2 + n]:
        fields = line[4:].split()
        atoms.append((line[:4], int(fields[0]), tuple(float(x) for x in fields[1:4])))
    sg_text = lines[2 + n][4:].strip()
    group, _, setting = sg_text.partition("/")
    return cell, atoms, abs(int(group)), int(setting) if setting else 1


def count_cctbx(cell, atoms, hall):
    symmetry = crystal.symmetry(unit_cell=cell, space_group_symbol="Hall: " + hall)
    scatterers = flex.xray_scatterer([xray.scatterer(label=label.strip() or "X", site=site)
                                      for label, _, site in atoms])
    structure = xray.structure(crystal_symmetry=symmetry, scatterers=scatterers)
    return sum(s.multiplicity() for s in structure.scatterers())


def count_gemmi(atoms, hall):
    ops = list(gemmi.symops_from_hall(hall))
    total = 0
    for _, _, site in atoms:
        images = []
        for op in ops:
            p = np.array(op.apply_to_xyz(list(site))) % 1.0
            if not any(np.all(np.abs((p - q + 0.5) % 1.0 - 0.5) < 1e-3) for q in images):
                images.append(p)
        total += len(images)
    return total


def cell_files(args):
    here = os.path.dirname(os.path.abspath(__file__))
    paths = []
    for a in args or [os.path.join(here, "..", "data", "CELL")]:
        if os.path.isdir(a):
            paths += sorted(p for p in glob.glob(os.path.join(a, "*")) if p.lower().endswith(".cel"))
        else:
            paths.append(a)
    return [p for p in paths if os.path.basename(p) != "NEW.CEL"]


def main(argv):
    check = None
    if "--check" in argv:
        i = argv.index("--check")
        check = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    cpp = "--cpp" in argv
    argv = [a for a in argv if a != "--cpp"]
    failures, counts = [], {}
    for path in cell_files(argv):
        name = os.path.basename(path)
        try:
            cell, atoms, group, setting = read_cell_file(path)
            hall = hall_symbol(group, setting)
            a, b = count_cctbx(cell, atoms, hall), count_gemmi(atoms, hall)
        except (ValueError, IndexError) as err:
            failures.append("%s cannot be read: %s" % (name, err))
            continue
        if a != b:
            failures.append("%s: cctbx counts %d atoms, gemmi %d" % (name, a, b))
        counts[name] = a
        if cpp:
            print("    %-26s // %d/%d, Hall %s" % ('{"%s", %d},' % (name, a), group, setting, hall))
        else:
            print("%-20s %4d   (%d/%d, Hall %s)" % (name, a, group, setting, hall))
    if check:
        text = open(check).read()
        table = {m.group(1): int(m.group(2)) for m in re.finditer(r'\{\s*"([^"]+\.cel)"\s*,\s*(\d+)\s*\}', text)}
        for name, n in counts.items():
            if table.get(name) != n:
                failures.append("%s: %s holds %s, the reference count is %d" % (name, check, table.get(name), n))
        for name in set(table) - set(counts):
            failures.append("%s lists %s, which is not a sample" % (check, name))
    for f in failures:
        print("ERROR " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
