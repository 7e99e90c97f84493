#!/usr/bin/env python3
"""Keeps every C++ file of the project in the format of .clang-format, with clang-format 16.

Usage: format.py [--check] [ROOT]
Formats the files in place; with --check, changes nothing, prints each file that is not
formatted with its first line out of place and the command that formats it, and exits 1 when
there is one. ROOT is the folder that holds .clang-format and the sources (the repository's by
default).
"""
import re
import subprocess
import sys
from pathlib import Path

CLANG_FORMAT = 'clang-format-16'
FOLDERS = ['app', 'actions', 'toolkit', 'links', 'tests', 'bench', 'tools']
# The templates CMake fills in are C++ headers too.
SUFFIXES = ('.cpp', '.h', '.h.in')
FORMAT_COMMAND = 'bash tools/dev.sh format'
VIOLATION = re.compile(r'^(.+?):\d+:\d+: (?:error|warning): code should be clang-formatted',
                       re.MULTILINE)


def sources(root: Path) -> list:
    """The C++ files, as paths relative to root."""
    return sorted(str(path.relative_to(root)) for folder in FOLDERS
                  for path in (root / folder).rglob('*')
                  if path.is_file() and path.name.endswith(SUFFIXES))


def main(arguments: list) -> int:
    check = '--check' in arguments
    rest = [argument for argument in arguments if argument != '--check']
    root = Path(rest[0]) if rest else Path(__file__).resolve().parents[1]
    files = sources(root)
    if not files:
        print(f'no C++ files under {root}')
        return 1
    options = ['--dry-run', '--Werror', '--ferror-limit=1'] if check else ['-i']
    try:
        run = subprocess.run([CLANG_FORMAT, '--style=file', *options, *files], cwd=root,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             errors='replace', check=False)
    except FileNotFoundError:
        print(f'{CLANG_FORMAT} is not installed (Debian package {CLANG_FORMAT})')
        return 1
    print(run.stdout, end='')
    if run.returncode == 0:
        if not check:
            print(f'{len(files)} C++ files in the format of .clang-format')
        return 0
    if check:
        unformatted = sorted(set(VIOLATION.findall(run.stdout)))
        if unformatted:
            print('Not in the format of .clang-format:')
            for path in unformatted:
                print(f'  {path}')
            print(f'Format them with: {FORMAT_COMMAND}')
    return 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
