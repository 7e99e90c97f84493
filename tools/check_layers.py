#!/usr/bin/env python3
"""Checks that each folder of the program includes headers only from the folders below it, and
that within a folder no two pieces (a header and its source) include each other, however
roundabout.

Usage: check_layers.py REPO_ROOT
Prints every include that reaches up or sideways, and every cycle, and exits 1 when there is one.
"""
import re
import sys
from pathlib import Path

# Bottom first; a folder may include its own headers and those of the folders before it.
LAYERS = ['links', 'toolkit', 'actions', 'app']
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"/]+)\.h"', re.MULTILINE)


def cycles(includes: dict) -> list:
    """The include cycles among a folder's pieces, each from the piece it was found at."""
    found, done = [], set()

    def visit(piece, path):
        for other in sorted(includes.get(piece, ())):
            if other in path:
                found.append(path[path.index(other):] + [other])
            elif other not in done:
                visit(other, path + [other])
        done.add(piece)

    for piece in sorted(includes):
        if piece not in done:
            visit(piece, [piece])
    return found


def main(root: Path) -> int:
    faults = []
    for level, folder in enumerate(LAYERS):
        allowed = set(LAYERS[:level + 1])
        includes = {}
        for source in sorted((root / folder).rglob('*')):
            if source.suffix not in {'.h', '.cpp', '.in', '.rc'}:
                continue
            for match in INCLUDE.finditer(source.read_text(encoding='utf-8')):
                if match.group(1) in LAYERS and match.group(1) not in allowed:
                    faults.append(f'{source.relative_to(root)}: includes {match.group(0).strip()}')
                elif match.group(1) == folder and match.group(2) != source.stem:
                    includes.setdefault(source.stem, set()).add(match.group(2))
        for cycle in cycles(includes):
            faults.append(f'{folder}/: include cycle {" -> ".join(cycle)}')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(Path(sys.argv[1])))
