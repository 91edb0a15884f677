"""Writing a shipped table from its generator, or checking that the shipped file is what the
generator writes (--check): the table's path, its CR LF text, and the comparison."""
import os


def table_path(argv, name):
    """The path given on the command line, or data/SYSTEM/<name> beside the tools."""
    args = [a for a in argv if not a.startswith("--")]
    here = os.path.dirname(os.path.abspath(__file__))
    return args[0] if args else os.path.join(here, "..", "data", "SYSTEM", name)


def write_or_check(out, lines, argv):
    """With --check: 0 when the file holds the lines (CR LF) exactly, else 1, with a line
    saying which. Otherwise the file is written and None returned."""
    text = "".join(line + "\r\n" for line in lines).encode("ascii")
    if "--check" in argv:
        with open(out, "rb") as f:
            same = f.read() == text
        print(("%s is up to date with its generator" if same
               else "FAIL %s differs from what the generator writes") % out)
        return 0 if same else 1
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(text)
    return None
