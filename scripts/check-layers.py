#!/usr/bin/env python3
"""Checks that the includes of src/ only point down the layers.

Reads the table of allowed includes from src/README.md (the rows under its heading "Allowed includes")
and every include of a folder of src/ in the headers and sources under src/: `#include "folder/..."`,
`#include <folder/...>` (src/ is on the include path) and a path relative to the including file
(`#include "../folder/..."`).  A file may include its own folder and the folders its folder's row
names.  Prints each include that the table does not allow, with its file and line, and exits with
status 1 when there is any (2 when the table cannot be read).

Usage: check-layers.py [SOURCE_DIR]   (the repository; default: the folder above this script)
"""

import os
import re
import sys

TABLE_HEADING = "## Allowed includes"
ROW = re.compile(r"^\|\s*[^|]*\|\s*`([a-z0-9_]+)/`\s*\|(.*)\|\s*$")
FOLDER = re.compile(r"`([a-z0-9_]+)/`")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]*)"|<([^>]*)>)')
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".inc", ".ipp", ".cpp", ".cc", ".cxx")


def read_table(readme):
    """The allowed folders of each folder, from the table under TABLE_HEADING."""
    allowed = {}
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        raise SystemExit(f"{readme}: no heading '{TABLE_HEADING}'")
    rows = 0
    for number, line in enumerate(lines[start + 1:], start + 2):
        if not line.startswith("|"):
            if rows > 0:
                break
            continue
        rows += 1
        if rows <= 2:
            continue  # the header and its rule
        row = ROW.match(line)
        if not row:
            raise SystemExit(f"{readme}:{number}: a row of the table should name a folder: {line}")
        folder, targets = row.group(1), FOLDER.findall(row.group(2))
        if folder in allowed:
            raise SystemExit(f"{readme}:{number}: {folder}/ has two rows")
        allowed[folder] = set(targets)
    if not allowed:
        raise SystemExit(f"{readme}: the table under '{TABLE_HEADING}' has no rows")
    return allowed


OUT_OF_SRC = ".."  # the folder of an include whose path leads out of src/


def included_folder(src, file, line):
    """The folder of src/ whose file the include on the line names, OUT_OF_SRC for a path out of src/,
    or None for no include of a folder of src/ (a header of the system, or none at all)."""
    include = INCLUDE.match(line)
    if not include:
        return None
    quoted, angled = include.groups()
    path = quoted if quoted is not None else angled
    # A quoted name is looked up beside the including file first, as the compiler does, then on the
    # include path, of which src/ is the project's part.
    where = os.path.normpath(os.path.join(src, path))
    if quoted is not None:
        beside = os.path.normpath(os.path.join(os.path.dirname(file), path))
        if path.startswith(("./", "../")) or os.path.exists(beside):
            where = beside
    target = os.path.relpath(where, src).split(os.sep)
    if target[0] == "..":
        return OUT_OF_SRC
    if len(target) == 1:
        return None  # a file of no folder, such as <vector>
    if angled is not None and not os.path.isdir(os.path.join(src, target[0])):
        return None  # a header of the system, such as <sys/stat.h>
    return target[0]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src = os.path.join(root, "src")
    readme = os.path.join(src, "README.md")
    try:
        allowed = read_table(readme)
    except SystemExit as e:
        print(e, file=sys.stderr)
        return 2
    problems = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        if folder not in allowed:
            problems.append(f"src/{folder}/: a folder that the table of src/README.md does not list")
            continue
        for directory, _, names in os.walk(path):
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                file = os.path.join(directory, name)
                relative = os.path.relpath(file, root)
                with open(file, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        target = included_folder(src, file, line)
                        if target is None or target == folder or target in allowed[folder]:
                            continue
                        if target == OUT_OF_SRC:
                            what = "a file out of src/"
                        elif target in allowed:
                            what = f"{target}/"
                        else:
                            what = f"{target}/ (the table has no row for {target}/)"
                        problems.append(f"{relative}:{number}: {folder}/ may not include {what}: {line.strip()}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s) with the layers of src/README.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
