#!/usr/bin/env python3
"""Writes a zip of files under a folder, the same bytes whoever makes it, wherever, whenever.

Usage: write_zip.py ZIP FOLDER ENTRY...
  Each ENTRY is a path relative to FOLDER. They go in as given (the caller sorts them), each
  deflated, stamped with SOURCE_DATE_EPOCH read as UTC (1980-01-01, the zip's first date, when it
  is unset or earlier) and with its file's permission bits, and with no extra fields: no owner
  ids of whoever packs it, no other times. CMake's own archiver writes the packer's user and
  group ids into every entry, so a zip packed by another user would differ from the published.
"""
import os
import stat
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01 00:00:00 UTC


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    zip_path, folder, entries = argv[1], argv[2], argv[3:]
    epoch = max(int(os.environ.get('SOURCE_DATE_EPOCH') or ZIP_EPOCH), ZIP_EPOCH)
    stamp = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(zip_path, 'w') as archive:
        for entry in entries:
            path = os.path.join(folder, entry)
            info = zipfile.ZipInfo(entry, stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permission bits below are read
            info.external_attr = (stat.S_IFREG | stat.S_IMODE(os.stat(path).st_mode)) << 16
            with open(path, 'rb') as file:
                archive.writestr(info, file.read(), compresslevel=9)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
