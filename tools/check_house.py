#!/usr/bin/env python3
"""The house rules of src/: a folder includes only folders below it, and every header
starts with a comment that says what it is for.

The floors, from the bottom up:
    platform  base  crystal  diffraction  patterns  output  state  ui  shell

Usage: check_house.py SRC_DIR     (exit status 1 and one line per fault when a rule is broken)
"""
import pathlib
import re
import sys

FLOORS = ["platform", "base", "crystal", "diffraction", "patterns", "output", "state", "ui",
          "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def faults_of(src: pathlib.Path):
    """Yields one text per broken rule."""
    rank = {name: i for i, name in enumerate(FLOORS)}
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in rank:
            yield f"{folder}: a folder that stands on no floor (floors: {' '.join(FLOORS)})"
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                top = target.split("/", 1)[0] if "/" in target else folder.name
                if top not in rank:
                    yield f"{path}: includes {target}, which is in no floor's folder"
                elif rank[top] > rank[folder.name]:
                    yield f"{path}: includes {target}, a floor above {folder.name}/"
            if path.suffix == ".h":
                first = text.splitlines()[0] if text else ""
                if not first.startswith("// ") or len(first.strip()) < 12:
                    yield f"{path}: the header does not start with a line saying what it is for"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = list(faults_of(pathlib.Path(argv[1])))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
