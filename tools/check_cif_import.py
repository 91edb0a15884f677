#!/usr/bin/python3
"""Checks LAMBRO's import of CIF files against gemmi.

Usage: /usr/bin/python3 tools/check_cif_import.py PATH/TO/lambro-batch [SOURCE_DIR]

1. The fixtures tests/data/cif/*.cif, each imported by `lambro-batch --import-cif` in a
   temporary working directory:
   - the broken ones (BROKEN below) must be refused with their message and leave no file;
   - for every other one, the setting "g/s" printed must be the one whose Hall symbol (the
     table's Hall number, through spglib) gives gemmi exactly the CIF's operations (its
     operator list, or its Hall or Hermann-Mauguin symbol through gemmi's table);
   - the atoms of the cell file written must be the CIF's sites (one per shared position,
     the highest occupancy) with their atomic numbers, coordinates and B (B_iso, or
     8 pi^2 U_iso);
   - the atoms in the unit cell printed must be the number gemmi's own symmetry expansion
     (SmallStructure.get_all_unit_cell_sites) gives.
2. The round trip of the sample structures data/CELL/*.cel: each is written as CIF by
   gemmi twice (with its operator list and the symbol; with the symbol alone), imported
   back, and lambro-batch lists the Laue reflections with |h|, |k|, |l| <= 5 of the
   original and of both imports. The imports must have the same cell constants, setting and
   atoms of the unit cell (as the crystal report lists them), the same reflections, and
   every |F| within 1e-4 of F(000) of the original's.

Needs Debian's python3-gemmi, python3-spglib and python3-cctbx (for the helpers shared with
check_reflections.py); exits 1 on any difference or when a library is missing.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import gemmi
    import spglib
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import check_reflections as shared
except ImportError as error:  # a missing reference must fail, never pass
    print("check_cif_import: reference library missing: %s" % error)
    sys.exit(1)

# Broken fixtures and the message (after "lambro-batch: ") that each must give.
BROKEN = {
    "no_cell.cif": "no_cell.cif: no cell constants",
    "no_atoms.cif": "no_atoms.cif: no atom sites with fract_x, _y, _z",
    "unknown_setting.cif": "unknown_setting.cif: setting of P 2 2 2 not in LB.SGR",
    "truncated_loop.cif": "truncated_loop.cif:10:1: Wrong number of values in the loop",
}

# Fixtures whose unit cell the program fills with one atom more than gemmi, because its
# position rule does not compare across cell edges and keeps an image on the far edge
# apart (name: reason). None of the present fixtures needs it.
EDGE_IMAGES = {}

OPERATOR_TAGS = ["_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz",
                 "_space_group_symop.operation_xyz"]
HALL_TAGS = ["_space_group_name_Hall", "_symmetry_space_group_name_Hall"]
SUMMARY = re.compile(r"-> CELL\\(.+): space group (\d+)/(\d+) .*, (\d+) atoms in the file, "
                     r"(\d+) in the unit cell")


def make_workdir():
    work = tempfile.mkdtemp(prefix="lambro-cif-")
    for d in ("CELL", "SYSTEM", "REPORT", "PS", "ASCII", "PPF", "DIFF"):
        os.mkdir(os.path.join(work, d))
    return work


def prepare_system(work, source):
    for f in ("lb.sgr", "lb.fft"):
        shutil.copy(os.path.join(source, "data", "SYSTEM", f), os.path.join(work, "SYSTEM"))
    with open(os.path.join(work, "SYSTEM", "lambro.cfg"), "wb") as f:
        f.write(("\r\n".join(shared.CONFIG) + "\r\n").encode())


def run(batch, work, *args):
    return subprocess.run([batch] + list(args), cwd=work, capture_output=True, text=True)


def operation_key(op):
    """An operation as a comparable value: rotation, translation in 24ths modulo 1."""
    return (tuple(tuple(row) for row in op.rot), tuple(t % gemmi.Op.DEN for t in op.tran))


def all_operations(group_ops):
    return {operation_key(op) for op in group_ops}


def first_block(doc):
    for block in doc:
        if (all(block.find_value("_cell_" + t) for t in
                ("length_a", "length_b", "length_c", "angle_alpha", "angle_beta", "angle_gamma"))
                and block.find_values("_atom_site_fract_x")):
            return block
    raise ValueError("no block with a cell and atoms")


def cif_operations(block, structure):
    for tag in OPERATOR_TAGS:
        values = [gemmi.cif.as_string(v) for v in block.find_values(tag)]
        if values:
            ops = gemmi.GroupOps([gemmi.Op(v) for v in values])
            ops.add_missing_elements()
            return ops
    for tag in HALL_TAGS:
        value = block.find_value(tag)
        if value:
            return gemmi.symops_from_hall(gemmi.cif.as_string(value))
    cell = structure.cell
    return gemmi.find_spacegroup_by_name(structure.spacegroup_hm, cell.alpha,
                                         cell.gamma).operations()


def kept_sites(sites):
    """One site per position (modulo whole cell edges): the highest occupancy, the first
    of equal ones."""
    groups = []
    for site in sites:
        for group in groups:
            if all(abs(d - round(d)) < 1e-3 for d in (site.fract - group[0].fract).tolist()):
                group.append(site)
                break
        else:
            groups.append([site])
    return [max(group, key=lambda s: s.occ) for group in groups]  # max keeps the first


def check_fixture(batch, source, name):
    path = os.path.join(source, "tests", "data", "cif", name)
    work = make_workdir()
    try:
        prepare_system(work, source)
        result = run(batch, work, "--import-cif", path)
        written = os.listdir(os.path.join(work, "CELL"))
        if name in BROKEN:
            want = "lambro-batch: %s\n" % BROKEN[name]
            if result.returncode != 1 or result.stderr != want or written:
                return "not refused as expected: exit %d, %r, files %s" % (
                    result.returncode, result.stderr, written)
            print("%-22s refused: %s" % (name, BROKEN[name]))
            return None
        if result.returncode != 0:
            return "import failed: " + result.stderr.strip()
        match = SUMMARY.search(result.stdout)
        if not match:
            return "no summary line in %r" % result.stdout
        cell_name, group, setting, file_count, cell_count = match.groups()
        group, setting = int(group), int(setting)
        cell, atoms, file_group, file_setting = shared.read_cell(
            os.path.join(work, "CELL", cell_name))
        lines = shared.read_lines(os.path.join(work, "CELL", cell_name))
        b_values = [float(line[4:].split()[4]) for line in lines[2:2 + len(atoms)]]
    finally:
        shutil.rmtree(work, ignore_errors=True)

    block = first_block(gemmi.cif.read(path))
    structure = gemmi.make_small_structure_from_block(block)
    ops = cif_operations(block, structure)
    problems = []

    sgr = shared.read_lines(os.path.join(source, "data", "SYSTEM", "lb.sgr"))
    hall = spglib.get_spacegroup_type(shared.hall_number(sgr, group, setting))["hall_symbol"]
    if all_operations(gemmi.symops_from_hall(hall)) != all_operations(ops):
        problems.append("%d/%d (Hall %s) does not have the CIF's operations" % (group, setting,
                                                                                  hall))
    if (file_group, file_setting) != (group, setting):
        problems.append("the cell file names %d/%d" % (file_group, file_setting))

    sites = kept_sites(structure.sites)
    if len(atoms) != len(sites) or int(file_count) != len(sites):
        problems.append("%d atoms in the cell file, %d sites kept" % (len(atoms), len(sites)))
    for (label, z, x, y, w), b, site in zip(atoms, b_values, sites):
        b_expected = site.u_iso * 8 * math.pi ** 2
        if (z != site.element.atomic_number
                or max(abs(p - q) for p, q in zip((x, y, w), site.fract.tolist())) > 1e-6
                or abs(b - b_expected) > 1e-4):
            problems.append("atom %s: %s %s B %s, CIF %s %s B %.4f" % (
                label, z, (x, y, w), b, site.element.atomic_number, site.fract.tolist(),
                b_expected))

    reference = gemmi.SmallStructure()
    reference.cell = structure.cell
    reference.spacegroup_hm = gemmi.find_spacegroup_by_ops(ops).xhm()
    for site in sites:
        reference.add_site(site)
    reference.setup_cell_images()
    expected = len(reference.get_all_unit_cell_sites())
    allowed = {expected, expected + 1} if name in EDGE_IMAGES else {expected}
    if int(cell_count) not in allowed:
        problems.append("%s atoms in the unit cell, gemmi %d" % (cell_count, expected))
    print("%-22s %3d/%-2d %4s atoms in the unit cell, gemmi %4d  %s" % (
        name, group, setting, cell_count, expected, "FAIL" if problems else "ok"))
    return "; ".join(problems) or None


def write_cif(path, name, cell, atoms, hall, with_operators):
    """The structure of a cell file as gemmi writes a small-molecule CIF."""
    ops = gemmi.symops_from_hall(hall)
    structure = gemmi.SmallStructure()
    structure.name = name
    structure.cell = gemmi.UnitCell(*cell)
    structure.spacegroup_hm = gemmi.find_spacegroup_by_ops(ops).xhm()
    for label, z, x, y, w in atoms:
        site = gemmi.SmallStructure.Site()
        site.label = label.strip()
        site.element = gemmi.Element(z)
        site.type_symbol = site.element.name
        site.fract = gemmi.Fractional(x, y, w)
        structure.add_site(site)
    block = structure.make_cif_block()
    if with_operators:
        loop = block.init_loop("_space_group_symop_", ["operation_xyz"])
        for op in ops:
            loop.add_row([gemmi.cif.quote(op.triplet())])
    doc = gemmi.cif.Document()
    doc.add_copied_block(block)
    doc.write_file(path)


def report_contents(path):
    """Cell constants and the generated atoms (Z, x, y, z) of a crystal report."""
    lines = shared.read_lines(path)
    constants = [line for line in lines if line.startswith(("Lattice Constants", "Angles"))]
    start = next(i for i, line in enumerate(lines) if line.startswith("DATA ON GENERATED"))
    atoms = sorted(tuple(line.split()[1:2] + line.split()[3:6]) for line in lines[start + 4:]
                   if re.match(r"\s+\d+\s+\d+\s", line))
    return constants, atoms


def laue(batch, work, name):
    result = run(batch, work, name, "laue")
    if result.returncode != 0:
        raise RuntimeError("%s: lambro-batch failed: %s" % (name, result.stderr.strip()))
    return (shared.read_3d_file(os.path.join(work, "DIFF", name + ".hkl")),
            report_contents(os.path.join(work, "REPORT", name + ".out")))


def check_round_trip(batch, source, sample):
    work = make_workdir()
    try:
        prepare_system(work, source)
        shutil.copy(os.path.join(source, "data", "CELL", sample), os.path.join(work, "CELL"))
        base = sample[:sample.index(".")]
        cell, atoms, group, setting = shared.read_cell(os.path.join(work, "CELL", sample))
        sgr = shared.read_lines(os.path.join(source, "data", "SYSTEM", "lb.sgr"))
        hall = spglib.get_spacegroup_type(shared.hall_number(sgr, group, setting))["hall_symbol"]
        reflections, (constants, cell_atoms) = laue(batch, work, base)
        f000 = sum(int(atom[0]) for atom in cell_atoms)  # f(0) of each atom is close to Z
        problems = []
        worst_ratio = 0.0
        for variant, with_operators in (("ops", True), ("hm", False)):
            cif = os.path.join(work, "%s_%s.cif" % (base, variant))
            write_cif(cif, base, cell, atoms, hall, with_operators)
            result = run(batch, work, "--import-cif", cif)
            match = SUMMARY.search(result.stdout)
            if result.returncode != 0 or not match:
                problems.append("%s: import failed: %s" % (variant, result.stderr.strip()))
                continue
            if (int(match.group(2)), int(match.group(3))) != (group, setting):
                problems.append("%s: imported as %s/%s" % (variant, match.group(2),
                                                           match.group(3)))
            theirs, (their_constants, their_atoms) = laue(batch, work, "%s_%s" % (base, variant))
            if their_constants != constants:
                problems.append("%s: cell %s" % (variant, their_constants))
            if their_atoms != cell_atoms:
                problems.append("%s: %d atoms in the unit cell, not the original's %d" % (
                    variant, len(their_atoms), len(cell_atoms)))
            if set(theirs) != set(reflections):
                problems.append("%s: %d reflections, the original %d" % (
                    variant, len(theirs), len(reflections)))
            worst = max((abs(theirs[h] - reflections[h]) for h in reflections if h in theirs),
                        default=0.0)
            worst_ratio = max(worst_ratio, worst / f000)
            if worst > 1e-4 * f000:
                problems.append("%s: |F| off by %.3g (F000 %d)" % (variant, worst, f000))
        print("%-20s %3d/%-2d %4d reflections, %3d atoms, max |dF|/F000 %.2g  %s" % (
            sample, group, setting, len(reflections), len(cell_atoms), worst_ratio,
            "FAIL" if problems else "ok"))
        return "; ".join(problems) or None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    batch = os.path.abspath(sys.argv[1])
    source = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                             os.path.join(os.path.dirname(__file__), ".."))
    failures = []
    fixtures = sorted(f for f in os.listdir(os.path.join(source, "tests", "data", "cif"))
                      if f.endswith(".cif"))
    samples = sorted(f for f in os.listdir(os.path.join(source, "data", "CELL"))
                     if f.lower().endswith(".cel") and f != "NEW.CEL")
    if not fixtures or not samples or not set(BROKEN) <= set(fixtures):
        print("fixtures or samples missing")
        return 1
    for name in fixtures:
        problem = check_fixture(batch, source, name)
        if problem:
            failures.append("%s: %s" % (name, problem))
    for sample in samples:
        problem = check_round_trip(batch, source, sample)
        if problem:
            failures.append("%s: %s" % (sample, problem))
    for failure in failures:
        print("FAIL " + failure)
    print("check_cif_import: %d fixtures and samples checked, %d with differences" % (
        len(fixtures) + len(samples), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
