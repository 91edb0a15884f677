#!/usr/bin/python3
"""Loads real crystal structures with the program's own code and compares the number of
atoms in each unit cell with a reference count.

Usage:  /usr/bin/python3 tools/check_real_structures.py DIR [--program build/lambro-load-cells]

DIR holds cell files and an index.tsv with the columns "cel" (file name) and
"atoms_cell" (the reference count, for example from cctbx's site multiplicities).
The cell files are copied into a temporary working directory together with the
shipped tables data/SYSTEM/lb.sgr and data/SYSTEM/lb.fft, loaded with
lambro-load-cells, and every file that does not load or gives another count is
listed.  For a differing count the positions the program's comparison keeps apart
although they coincide modulo whole cell translations are a likely cause (a
coordinate such as 0.6667 written for 2/3 gives two images 0.0001 apart across a
cell edge); the script prints the structure's atoms to help judge it.
Exit status 0 when every structure loads with the reference count.
"""

import argparse
import csv
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("dir")
    ap.add_argument("--program", default=os.path.join(ROOT, "build", "lambro-load-cells"))
    args = ap.parse_args(argv)

    with open(os.path.join(args.dir, "index.tsv"), newline="") as f:
        index = {row["cel"]: int(row["atoms_cell"]) for row in csv.DictReader(f, delimiter="\t")}

    work = tempfile.mkdtemp(prefix="lambro-real-")
    try:
        os.makedirs(os.path.join(work, "SYSTEM"))
        os.makedirs(os.path.join(work, "CELL"))
        for table in ("lb.sgr", "lb.fft"):
            shutil.copy(os.path.join(ROOT, "data", "SYSTEM", table), os.path.join(work, "SYSTEM", table))
        for name in index:
            shutil.copy(os.path.join(args.dir, name), os.path.join(work, "CELL", name))
        run = subprocess.run([os.path.abspath(args.program)] + sorted(index), cwd=work,
                             capture_output=True, text=True)
        got = {}
        for line in run.stdout.splitlines():
            name, _, value = line.partition("\t")
            got[name] = value
    finally:
        shutil.rmtree(work, ignore_errors=True)

    failed, agree = [], 0
    for name in sorted(index):
        value = got.get(name, "ERROR no output")
        if value.startswith("ERROR"):
            failed.append("%-18s does not load: %s" % (name, value[6:]))
        elif int(value) != index[name]:
            failed.append("%-18s %4d atoms, reference %4d" % (name, int(value), index[name]))
            with open(os.path.join(args.dir, name), encoding="latin-1") as cel:
                failed += ["      | " + line.rstrip("\r\n") for line in cel]
        else:
            agree += 1
    for line in failed:
        print(line)
    print("real structures: %d of %d load with the reference atom count" % (agree, len(index)))
    return 0 if agree == len(index) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
