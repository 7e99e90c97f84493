#!/usr/bin/python3
"""Runs tools/check_pe.py on one bad input made from the built program and expects its own
exit status and message, not a traceback.

Usage: check_pe_bad_inputs.py CASE PROGRAM.exe SCRATCH_FOLDER
"""

import sys
from pathlib import Path

import pefile

from expect_rejection import expect_rejection

CHECKER = Path(__file__).resolve().parents[2] / 'tools' / 'check_pe.py'


def text_file(program, path):
    path.write_text('A text file in the place of the program.\n' * 8)


def truncated_program(program, path):
    # Half the file: the headers are whole, the sections and the tables they hold are not.
    data = program.read_bytes()
    path.write_bytes(data[:len(data) // 2])


def wrong_architecture(program, path):
    # The same program, marked as made for x86-64 by pefile itself.
    image = pefile.PE(str(program))
    image.FILE_HEADER.Machine = pefile.MACHINE_TYPE['IMAGE_FILE_MACHINE_AMD64']
    image.write(str(path))


# case: (how the input is made, the checks named, exit status, a pattern of the output)
CASES = {
    'text_file': (text_file, [], 2, r'^FAIL \S+: cannot read it as a Windows program: DOS Header magic not found'),
    'truncated_program': (truncated_program, [], 2,
                          r'^FAIL \S+: cannot read it as a Windows program: .*larger than file'),
    'wrong_architecture': (wrong_architecture, ['machine', 'subsystem'], 1,
                           r'^FAIL machine: machine is 0x8664, expected 0x014c \(i386\)\nok   subsystem:'),
}


def main(argv):
    if len(argv) != 4 or argv[1] not in CASES:
        print(__doc__ + 'Cases: ' + ', '.join(CASES), file=sys.stderr)
        return 2
    make, checks, status, pattern = CASES[argv[1]]
    scratch = Path(argv[3])
    scratch.mkdir(parents=True, exist_ok=True)
    bad_input = scratch / f'{argv[1]}.exe'
    make(Path(argv[2]), bad_input)
    return expect_rejection([CHECKER, bad_input, *checks], status, pattern)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
