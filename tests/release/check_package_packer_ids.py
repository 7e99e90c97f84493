#!/usr/bin/python3
"""Runs tools/check_release.py package on the built zip packed again by CMake's own archiver,
which records the packer's user and group ids in each entry, and expects it rejected for that.

Usage: check_package_packer_ids.py ZIP PROGRAM.exe SCRATCH_FOLDER
"""

import hashlib
import shutil
import subprocess
import sys
import zipfile
from pathlib import Path

from expect_rejection import expect_rejection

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
    return expect_rejection([CHECKER, 'package', repacked, program], 1, EXPECTED)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
