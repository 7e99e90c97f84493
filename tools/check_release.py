#!/usr/bin/env python3
"""Checks a release package, and that a second build of the same sources gives the same bytes.

Usage:
  check_release.py package ZIP PROGRAM
      The zip holds exactly its folder's varnolt.exe, README.txt and SHA256SUMS; its program is
      PROGRAM byte for byte; `sha256sum -c SHA256SUMS` passes in the unpacked folder, and so does
      `sha256sum -c` of the checksum file CPack writes beside the zip; the entries are in name
      order and record no user or group id of the packer; the guide is UTF-8 with a byte-order
      mark and CRLF line ends, as Notepad on Windows 7 needs, and names the program, the keys
      and the checksum file.
  check_release.py reproduce SOURCE PRESET PROGRAM ZIP WORK SOURCE_DATE_EPOCH [-DNAME=VALUE ...]
      Copies SOURCE (without its build/ folder and .git) to WORK, configures the copy with
      PRESET and the given cache settings, builds its program and package there in another
      time zone and locale, and compares them with PROGRAM and ZIP. Run as root, it builds the
      copy as another user (nobody), so that the packer's ids would show as a difference; when
      it cannot, it says so. On a difference it names the first differing offset and the PE
      field or section, or the zip member, it falls in.
Prints one line per check; exit status 0 when all pass, 1 when one fails, 2 on bad usage.
"""

import hashlib
import os
import pwd
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

GUIDE, PROGRAM, SUMS = 'README.txt', 'varnolt.exe', 'SHA256SUMS'
UTF8_BOM = b'\xef\xbb\xbf'
# The guide names the program, every key of the windows, and says how to check the files.
GUIDE_WORDS = (PROGRAM, 'Tab', 'Shift+Tab', 'Enter', 'Esc', SUMS, '无需安装')
# The second build runs where the clock reads another zone and messages another language.
OTHER_ZONE = 'CST-8'
# Extra fields of a zip entry that record its packer's numeric user and group ids.
OWNER_FIELDS = {0x000d: 'PKWARE Unix', 0x5855: 'Info-ZIP Unix (old)', 0x7855: 'Info-ZIP Unix',
                0x7875: 'Info-ZIP Unix (new)'}
# Who builds the second copy when the first build ran as root.
OTHER_USER = 'nobody'


def other_locale():
    current = os.environ.get('LC_ALL') or os.environ.get('LANG') or 'C'
    return 'C' if 'utf' in current.lower() else 'C.UTF-8'


class CheckFailed(Exception):
    """The package or the second build differs from what the release needs."""


def extra_field_ids(extra):
    ids, offset = [], 0
    while offset + 4 <= len(extra):
        field, size = struct.unpack_from('<HH', extra, offset)
        ids.append(field)
        offset += 4 + size
    return ids


def owner_fields(zip_path, archive):
    """'member: field' for each owner-id field in a local header or the central directory."""
    data = Path(zip_path).read_bytes()
    found = []
    for info in archive.infolist():
        name_length, extra_length = struct.unpack_from('<HH', data, info.header_offset + 26)
        start = info.header_offset + 30 + name_length
        for extra in (data[start:start + extra_length], info.extra):
            found += [f'{info.filename}: {OWNER_FIELDS[field]}' for field in extra_field_ids(extra)
                      if field in OWNER_FIELDS]
    return found


def check_package(zip_path, program_path):
    zip_path, program = Path(zip_path), Path(program_path).read_bytes()
    folder = zip_path.name.removesuffix('.zip')
    expected = {f'{folder}/{name}' for name in (PROGRAM, GUIDE, SUMS)}
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        if sorted(names) != sorted(expected):
            raise CheckFailed(f'the zip holds {sorted(names)}, expected exactly {sorted(expected)}')
        # In name order, not in the order one file system happened to list them.
        if names != sorted(names):
            raise CheckFailed(f'the zip holds its files in the order {names}, not in name order')
        owners = owner_fields(zip_path, archive)
        if owners:
            raise CheckFailed(f'the zip records who packed it: {", ".join(sorted(set(owners)))}')
        if archive.read(f'{folder}/{PROGRAM}') != program:
            raise CheckFailed(f'its {PROGRAM} is not {program_path} byte for byte')
        guide = archive.read(f'{folder}/{GUIDE}')
        with tempfile.TemporaryDirectory() as unpacked:
            archive.extractall(unpacked)
            sums = subprocess.run(['sha256sum', '--strict', '-c', SUMS], cwd=Path(unpacked, folder),
                                  capture_output=True, text=True)
            listed = sorted(line.split(maxsplit=1)[1] for line in
                            Path(unpacked, folder, SUMS).read_text().splitlines())
    if sums.returncode != 0:
        raise CheckFailed(f'sha256sum -c {SUMS} fails inside the zip: {sums.stdout}{sums.stderr}'.strip())
    if listed != sorted([GUIDE, PROGRAM]):
        raise CheckFailed(f'{SUMS} lists {listed}, expected {sorted([GUIDE, PROGRAM])}')
    checksum = zip_path.with_name(zip_path.name + '.sha256')
    outer = subprocess.run(['sha256sum', '--strict', '-c', checksum.name], cwd=zip_path.parent,
                           capture_output=True, text=True)
    if outer.returncode != 0:
        raise CheckFailed(f'sha256sum -c {checksum.name} fails beside the zip: '
                          f'{outer.stdout}{outer.stderr}'.strip())
    if not guide.startswith(UTF8_BOM):
        raise CheckFailed(f'{GUIDE} does not start with the UTF-8 byte-order mark')
    try:
        text = guide[len(UTF8_BOM):].decode('utf-8')
    except UnicodeDecodeError as error:
        raise CheckFailed(f'{GUIDE} is not UTF-8: {error}') from error
    lines = text.split('\r\n')
    if lines[-1] or any('\r' in line or '\n' in line for line in lines):
        raise CheckFailed(f'{GUIDE} has line ends other than CRLF')
    missing = [word for word in GUIDE_WORDS if word not in text]
    if missing:
        raise CheckFailed(f'{GUIDE} never mentions {", ".join(missing)}')
    return (f'{folder}/: {PROGRAM} = {program_path}, {GUIDE} ({len(lines) - 1} lines of UTF-8), '
            f'{SUMS} and {checksum.name} pass sha256sum -c')


def section_name(section):
    return section.Name.rstrip(b'\0').decode('ascii', 'replace')


def pe_place(data, offset):
    """The PE header field or the section that a file offset falls in."""
    import pefile  # Debian's python3-pefile
    try:
        pe = pefile.PE(data=data, fast_load=True)
    except pefile.PEFormatError as error:
        return f'not a readable PE file ({error})'
    headers = [pe.DOS_HEADER, pe.NT_HEADERS, pe.FILE_HEADER, pe.OPTIONAL_HEADER,
               *pe.OPTIONAL_HEADER.DATA_DIRECTORY, *pe.sections]
    for structure in headers:
        start = structure.get_file_offset()
        if start <= offset < start + structure.sizeof():
            fields = sorted((value['FileOffset'], name) for name, value in structure.dump_dict().items()
                            if isinstance(value, dict) and 'FileOffset' in value)
            field = [name for field_offset, name in fields if field_offset <= offset][-1]
            if structure in pe.sections:
                return f'the section header of {section_name(structure)}, {field}'
            return f'{structure.name}.{field}'
    for section in pe.sections:
        start = section.PointerToRawData
        if start <= offset < start + section.SizeOfRawData:
            return f'section {section_name(section)}, address {section.VirtualAddress + offset - start:#x}'
    return 'no section (header padding or data past the last section)'


def zip_place(data, offset):
    """The zip member whose header or data a file offset falls in, or the central directory."""
    import io
    end = data.rfind(b'PK\x05\x06')
    directory = int.from_bytes(data[end + 16:end + 20], 'little') if end >= 0 else len(data)
    if offset >= directory:
        return 'the central directory'
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        starts = [info for info in archive.infolist() if info.header_offset <= offset]
    return f'member {max(starts, key=lambda info: info.header_offset).filename}' if starts else 'the zip'


def first_difference(first, second):
    for offset, (a, b) in enumerate(zip(first, second)):
        if a != b:
            return offset
    return min(len(first), len(second)) if len(first) != len(second) else None


def compare(first_path, second_path, place):
    first, second = Path(first_path).read_bytes(), Path(second_path).read_bytes()
    offset = first_difference(first, second)
    if offset is None:
        return None
    sizes = f'; sizes {len(first)} and {len(second)}' if len(first) != len(second) else ''
    return (f'{Path(first_path).name} differs from the second build at offset {offset:#x} '
            f'(in {place(first, offset)}){sizes}')


def copy_sources(source, destination):
    def leave_out(folder, names):
        return [name for name in names if name in ('build', '.git') and Path(folder) == source
                or name == '__pycache__']
    shutil.rmtree(destination, ignore_errors=True)
    shutil.copytree(source, destination, ignore=leave_out, symlinks=True)


def other_builder():
    """The user the second build runs as (None: this one) and a line that says who it is."""
    if os.geteuid() != 0:
        return None, (f'built as this user (uid {os.geteuid()}): only root can build as another '
                      f'user, so that the two builds\' users differ')
    try:
        other = pwd.getpwnam(OTHER_USER)
    except KeyError:
        return None, f'built as root: there is no user {OTHER_USER} to build as'
    return other, f'built as {OTHER_USER} (uid {other.pw_uid}), the first as root'


def reachable_work(work, user):
    """WORK, or a new folder in the temporary folder when `user` cannot reach WORK (a checkout
    in root's home, say)."""
    if user is None or all(folder.stat().st_mode & 0o001 for folder in work.parents):
        return work
    return Path(tempfile.mkdtemp(prefix='varnolt-reproduce-'))


def hand_over(work, user):
    for folder, _, files in os.walk(work):
        os.chown(folder, user.pw_uid, user.pw_gid)
        for name in files:
            os.chown(os.path.join(folder, name), user.pw_uid, user.pw_gid, follow_symlinks=False)


def run(command, cwd, environment, user=None):
    if user is not None:
        command = ['setpriv', f'--reuid={user.pw_uid}', f'--regid={user.pw_gid}', '--clear-groups',
                   '--', *command]
        environment = dict(environment, HOME=str(cwd), USER=user.pw_name, LOGNAME=user.pw_name)
    done = subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True)
    if done.returncode != 0:
        raise CheckFailed(f'{" ".join(map(str, command))} failed:\n{done.stdout}{done.stderr}')


def check_reproduce(source, preset, program, package, work, source_date_epoch, *settings):
    user, who = other_builder()
    source, work = Path(source).resolve(), reachable_work(Path(work).resolve(), user)
    copy = work / 'source'
    copy_sources(source, copy)
    if user is not None:
        hand_over(work, user)
    locale = other_locale()
    environment = dict(os.environ, SOURCE_DATE_EPOCH=source_date_epoch, TZ=OTHER_ZONE,
                       LC_ALL=locale, LANG=locale)
    # Only the program and its package: nothing else needs building for them.
    run(['cmake', '--preset', preset, '-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON',
         '-DCMAKE_SKIP_PACKAGE_ALL_DEPENDENCY=ON', *settings], copy, environment, user)
    second = copy / 'build' / preset
    run(['cmake', '--build', second, '--target', 'varnolt', '-j2'], copy, environment, user)
    run(['cmake', '--build', second, '--target', 'package'], copy, environment, user)
    program, package = Path(program), Path(package)
    differences = [compare(program, second / program.name, pe_place),
                   compare(package, second / package.name, zip_place)]
    differences = [difference for difference in differences if difference]
    if differences:
        raise CheckFailed('; '.join(differences))
    shutil.rmtree(work)
    digest = hashlib.sha256(program.read_bytes()).hexdigest()
    return (f'{program.name} (sha256 {digest[:16]}…) and {package.name} are the same bytes when '
            f'built from {copy} at TZ={OTHER_ZONE}, LC_ALL={locale}, {who}')


COMMANDS = {'package': (check_package, 2), 'reproduce': (check_reproduce, 6)}


def main(argv):
    if len(argv) < 2 or argv[1] not in COMMANDS or len(argv) - 2 < COMMANDS[argv[1]][1]:
        print(__doc__, file=sys.stderr)
        return 2
    name, (check, _) = argv[1], COMMANDS[argv[1]]
    try:
        print(f'ok   {name}: {check(*argv[2:])}')
    except (CheckFailed, OSError, zipfile.BadZipFile) as error:
        print(f'FAIL {name}: {error}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
