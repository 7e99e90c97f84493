#!/usr/bin/python3
"""Runs tools/check_release.py package on the built zip packed again by CMake's own archiver,
which records the packer's user and group ids in each entry, and expects it rejected for that.

Usage: check_package_packer_ids.py ZIP PROGRAM.exe SCRATCH_FOLDER
"""

import hashlib
import re
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / 'tools' / 'check_release.py'
EXPECTED = r'^FAIL package: the zip records who packed it: .*/varnolt\.exe: Info-ZIP Unix'


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    package, program, scratch = Path(argv[1]), argv[2], Path(argv[3])
    shutil.rmtree(scratch, ignore_errors=True)
    unpacked = scratch / 'unpacked'
    with zipfile.ZipFile(package) as archive:
        names = archive.namelist()
        archive.extractall(unpacked)
    # The same name, so that only the recorded ids differ from a good package.
    repacked = scratch / package.name
    subprocess.run(['cmake', '-E', 'tar', 'cf', repacked.resolve(), '--format=zip', '--', *names],
                   cwd=unpacked, check=True)
    digest = hashlib.sha256(repacked.read_bytes()).hexdigest()
    repacked.with_name(repacked.name + '.sha256').write_text(f'{digest}  {repacked.name}\n')
    run = subprocess.run([sys.executable, str(CHECKER), 'package', str(repacked), program],
                         capture_output=True, text=True, check=False)
    print(run.stdout + run.stderr, end='')
    if run.returncode != 1 or run.stderr or not re.search(EXPECTED, run.stdout):
        print(f'expected exit status 1, nothing on stderr and output matching {EXPECTED!r}; '
              f'got exit status {run.returncode}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
