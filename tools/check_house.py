#!/usr/bin/env python3
"""The house rules of src/: a folder includes only folders below it, no rooms include each
other (a room is a header with its source file; no chain of includes leads from a room back
to itself), and every header starts with a comment that says what it is for.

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


def room_cycles(src: pathlib.Path):
    """Yields one text per set of rooms whose includes lead round in a circle."""
    edges = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        room = str(path.relative_to(src).with_suffix(""))
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if "/" not in target:
                target = str(path.parent.relative_to(src) / target)
            other = str(pathlib.Path(target).with_suffix(""))
            if other != room and (src / target).exists():
                edges.setdefault(room, set()).add(other)
    # Tarjan's strongly connected components: each of more than one room is a circle.
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]

    def visit(room):
        index[room] = low[room] = counter[0]
        counter[0] += 1
        stack.append(room)
        on_stack.add(room)
        for other in sorted(edges.get(room, ())):
            if other not in index:
                yield from visit(other)
                low[room] = min(low[room], low[other])
            elif other in on_stack:
                low[room] = min(low[room], index[other])
        if low[room] == index[room]:
            circle = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                circle.append(member)
                if member == room:
                    break
            if len(circle) > 1:
                yield "rooms that include each other: " + ", ".join(sorted(circle))

    for room in sorted(edges):
        if room not in index:
            yield from visit(room)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = list(faults_of(pathlib.Path(argv[1]))) + list(room_cycles(pathlib.Path(argv[1])))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
