#!/usr/bin/python3
"""Times gemmi's structure-factor calculation for the benchmark of the reflections.

Reads a job file: "cell a b c alpha beta gamma", then "atom Z x y z" lines, then
"hkl h k l F" lines (F is LAMBRO's |F|). Computes |F| of every hkl with gemmi (IT92 form
factors, no temperature factor), best of `repeats` runs, and prints
"seconds <best> <median> max_dF <largest |F| difference> F000 <sum of f(0)>".
Needs Debian's python3-gemmi (run with /usr/bin/python3).
"""
import statistics
import sys
import time

import gemmi


def main():
    path = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    small = gemmi.SmallStructure()
    hkls, ours = [], []
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "cell":
                small.cell = gemmi.UnitCell(*map(float, w[1:7]))
            elif w[0] == "atom":
                site = gemmi.SmallStructure.Site()
                site.element = gemmi.Element(int(w[1]))
                site.type_symbol = site.element.name
                site.label = site.element.name
                site.fract = gemmi.Fractional(float(w[2]), float(w[3]), float(w[4]))
                site.occ = 1.0
                site.u_iso = 0.0
                small.add_site(site)
            elif w[0] == "hkl":
                hkls.append([int(w[1]), int(w[2]), int(w[3])])
                ours.append(float(w[4]))
    small.spacegroup_hm = "P 1"
    small.setup_cell_images()
    calc = gemmi.StructureFactorCalculatorX(small.cell)
    times = []
    values = []
    for _ in range(repeats):
        start = time.perf_counter()
        values = [abs(calc.calculate_sf_from_small_structure(small, h)) for h in hkls]
        times.append(time.perf_counter() - start)
    f000 = abs(calc.calculate_sf_from_small_structure(small, [0, 0, 0]))
    worst = max((abs(a - b) for a, b in zip(values, ours)), default=0.0)
    print("seconds %.6f %.6f max_dF %.6g F000 %.6g" %
          (min(times), statistics.median(times), worst, f000))


if __name__ == "__main__":
    main()
