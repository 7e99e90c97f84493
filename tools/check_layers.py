#!/usr/bin/env python3
"""Checks that each folder of the program includes headers only from the folders below it.

Usage: check_layers.py REPO_ROOT
Prints every include that reaches up or sideways and exits 1 when there is one.
"""
import re
import sys
from pathlib import Path

# Bottom first; a folder may include its own headers and those of the folders before it.
LAYERS = ['links', 'toolkit', 'actions', 'app']
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]+"', re.MULTILINE)


def main(root: Path) -> int:
    faults = []
    for level, folder in enumerate(LAYERS):
        allowed = set(LAYERS[:level + 1])
        for source in sorted((root / folder).rglob('*')):
            if source.suffix not in {'.h', '.cpp', '.in', '.rc'}:
                continue
            for match in INCLUDE.finditer(source.read_text(encoding='utf-8')):
                if match.group(1) in LAYERS and match.group(1) not in allowed:
                    faults.append(f'{source.relative_to(root)}: includes {match.group(0).strip()}')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(Path(sys.argv[1])))
