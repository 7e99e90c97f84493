#!/usr/bin/env python3
"""Checks the 32-bit release program by reading its file, since it cannot run here.

Usage: check_pe.py PROGRAM.exe [CHECK ...]
Checks (all when none is named):
  machine    32-bit x86 (i386) with a PE32 optional header
  subsystem  Windows GUI subsystem
  imports    only Windows system DLLs, no compiler runtime DLL
  icon       icon group 1 holds one 48x48 image of 32 bits per pixel, and that image is so
  version    version record: file and product version those of project() (given in the
             environment as VARNOLT_VERSION), FileDescription and ProductName "Varnolt"
  manifest   one application manifest (RT_MANIFEST 1), UTF-8 XML, that declares per-monitor
             DPI awareness v2 with the per-monitor and older fallbacks, asInvoker, the
             supported Windows versions 7 to 10/11, and Common Controls version 6
  hardening  asks for ASLR (with high-entropy addresses when 64-bit), DEP and terminal-server
             awareness, and keeps its relocations so that ASLR can move it; 32- or 64-bit
Prints one line per check and, for a failure, what was found instead. Exit status 0 when
every named check passes, 1 when one fails, 2 when the file cannot be read as a program.
"""

import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

IMAGE_FILE_MACHINE_I386 = 0x014C
PE32_MAGIC = 0x010B
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
DIRECTORY_IMPORT, DIRECTORY_RESOURCE, DIRECTORY_DELAY_IMPORT = 1, 2, 13
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
VS_FFI_SIGNATURE = 0xFEEF04BD

# DLLs that every supported Windows has; a compiler runtime DLL (libstdc++, libgcc,
# libwinpthread) is missing on a user's machine and would stop the program from starting.
SYSTEM_DLLS = {
    'kernel32.dll', 'user32.dll', 'gdi32.dll', 'shell32.dll', 'msvcrt.dll', 'advapi32.dll',
    'comctl32.dll', 'comdlg32.dll', 'ole32.dll', 'oleaut32.dll', 'shlwapi.dll', 'uxtheme.dll',
    'imm32.dll', 'version.dll', 'winmm.dll', 'ws2_32.dll',
}
ICON_GROUP_ID = 1
ICON_SIZE, ICON_BITS = 48, 32
# Written once, in project(); the release tests hand it on.
EXPECTED_VERSION = tuple(int(number) for number in os.environ.get('VARNOLT_VERSION', '').split('.') if number)
EXPECTED_STRINGS = {'FileDescription': 'Varnolt', 'ProductName': 'Varnolt'}
MANIFEST_ID = 1  # the manifest the loader reads when it creates the process
ASM_V1, ASM_V3 = 'urn:schemas-microsoft-com:asm.v1', 'urn:schemas-microsoft-com:asm.v3'
COMPATIBILITY = 'urn:schemas-microsoft-com:compatibility.v1'
SETTINGS_2005 = 'http://schemas.microsoft.com/SMI/2005/WindowsSettings'
SETTINGS_2016 = 'http://schemas.microsoft.com/SMI/2016/WindowsSettings'
SUPPORTED_OS = {
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}': 'Windows 7',
    '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}': 'Windows 8',
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}': 'Windows 8.1',
    '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}': 'Windows 10/11',
}
COMMON_CONTROLS = {'type': 'win32', 'name': 'Microsoft.Windows.Common-Controls', 'version': '6.0.0.0',
                   'publicKeyToken': '6595b64144ccf1df'}


class BadImage(Exception):
    """The file is not a readable PE image."""


class CheckFailed(Exception):
    """A property of the program differs from what the release needs."""


class PeImage:
    def __init__(self, data):
        self.data = data
        if data[:2] != b'MZ':
            raise BadImage('no MZ header')
        pe_offset = self.u32(0x3C)
        if data[pe_offset:pe_offset + 4] != b'PE\0\0':
            raise BadImage('no PE signature')
        coff = pe_offset + 4
        (self.machine, section_count, _, _, _, optional_size, _) = struct.unpack_from(
            '<HHIIIHH', data, coff)
        optional = coff + 20
        self.magic = self.u16(optional)
        # The subsystem sits at the same place in PE32 and PE32+; the data directories do not.
        self.subsystem = self.u16(optional + 68)
        directories = optional + (96 if self.magic == PE32_MAGIC else 112)
        directory_count = self.u32(directories - 4)
        self.directories = [struct.unpack_from('<II', data, directories + 8 * i)
                            for i in range(min(directory_count, 16))]
        self.sections = []
        table = optional + optional_size
        for i in range(section_count):
            (_, virtual_size, virtual_address, raw_size, raw_offset) = struct.unpack_from(
                '<8sIIII', data, table + 40 * i)
            self.sections.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def u16(self, offset):
        return self.read('<H', offset)[0]

    def u32(self, offset):
        return self.read('<I', offset)[0]

    def read(self, layout, offset):
        if offset < 0 or offset + struct.calcsize(layout) > len(self.data):
            raise BadImage(f'structure at file offset {offset:#x} runs past the end of the file')
        return struct.unpack_from(layout, self.data, offset)

    def offset_of(self, rva):
        for virtual_address, size, raw_offset in self.sections:
            if virtual_address <= rva < virtual_address + size:
                return rva - virtual_address + raw_offset
        raise BadImage(f'address {rva:#x} lies in no section')

    def c_string(self, rva):
        start = self.offset_of(rva)
        end = self.data.find(b'\0', start)
        if end < 0:
            raise BadImage(f'unterminated name at {rva:#x}')
        return self.data[start:end].decode('ascii', 'replace')

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imported_dlls(self):
        names = []
        rva, _ = self.directory(DIRECTORY_IMPORT)
        if rva:
            descriptor = self.offset_of(rva)
            while True:
                fields = self.read('<IIIII', descriptor)
                if not any(fields):
                    break
                names.append(self.c_string(fields[3]))
                descriptor += 20
        rva, _ = self.directory(DIRECTORY_DELAY_IMPORT)
        if rva:
            descriptor = self.offset_of(rva)
            while True:
                fields = self.read('<8I', descriptor)
                if not any(fields):
                    break
                names.append(self.c_string(fields[1]))
                descriptor += 32
        return names

    def resources(self):
        """Returns {(type, name): data} for the first language of each resource; numeric ids only."""
        rva, _ = self.directory(DIRECTORY_RESOURCE)
        if not rva:
            return {}
        root = self.offset_of(rva)
        found = {}
        for type_id, type_dir in self.resource_entries(root, root):
            for name_id, name_dir in self.resource_entries(root, type_dir):
                languages = self.resource_entries(root, name_dir)
                if not languages:
                    continue
                data_entry = languages[0][1]
                data_rva, size, _, _ = self.read('<IIII', data_entry)
                start = self.offset_of(data_rva)
                found[(type_id, name_id)] = self.data[start:start + size]
        return found

    def resource_entries(self, root, directory):
        _, _, _, _, named, numbered = self.read('<IIHHHH', directory)
        entries = []
        for i in range(named + numbered):
            name, target = self.read('<II', directory + 16 + 8 * i)
            # Named entries stay named (as a string key); our program uses numbers.
            key = self.resource_name(root, name & 0x7FFFFFFF) if name & 0x80000000 else name
            entries.append((key, root + (target & 0x7FFFFFFF)))
        return entries

    def resource_name(self, root, offset):
        length = self.u16(root + offset)
        start = root + offset + 2
        return self.data[start:start + 2 * length].decode('utf-16-le')


def check_machine(image):
    if image.machine != IMAGE_FILE_MACHINE_I386:
        raise CheckFailed(f'machine is {image.machine:#06x}, expected {IMAGE_FILE_MACHINE_I386:#06x} (i386)')
    if image.magic != PE32_MAGIC:
        raise CheckFailed(f'optional header magic is {image.magic:#06x}, expected {PE32_MAGIC:#06x} (PE32)')
    return 'i386, PE32'


def check_subsystem(image):
    if image.subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
        raise CheckFailed(f'subsystem is {image.subsystem}, expected {IMAGE_SUBSYSTEM_WINDOWS_GUI} (Windows GUI)')
    return 'Windows GUI'


def check_imports(image):
    dlls = image.imported_dlls()
    if not dlls:
        raise CheckFailed('no imported DLL found; a Windows program imports at least KERNEL32')
    foreign = [dll for dll in dlls if dll.lower() not in SYSTEM_DLLS]
    if foreign:
        raise CheckFailed('imports DLLs that are not part of Windows: ' + ', '.join(foreign)
                          + ' (link the runtime statically)')
    return ', '.join(dlls)


def icon_image_format(image_data):
    """(width, height, bits per pixel) of one RT_ICON image, BMP or PNG."""
    if image_data[:8] == b'\x89PNG\r\n\x1a\n':
        width, height, depth, colour_type = struct.unpack_from('>IIBB', image_data, 16)
        channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour_type, 0)
        return width, height, depth * channels
    if len(image_data) < 40:
        raise CheckFailed(f'icon image is {len(image_data)} bytes, too short for a bitmap header')
    _, width, double_height, _, bits = struct.unpack_from('<IiiHH', image_data, 0)
    # A bitmap in an icon counts its colour bitmap and AND mask together in the height.
    return width, double_height // 2, bits


def check_icon(image, resources):
    groups = [name for (kind, name) in resources if kind == RT_GROUP_ICON]
    if ICON_GROUP_ID not in groups:
        raise CheckFailed(f'no icon group with id {ICON_GROUP_ID}; icon groups present: {groups or "none"}')
    group = resources[(RT_GROUP_ICON, ICON_GROUP_ID)]
    _, kind, count = struct.unpack_from('<HHH', group, 0)
    if kind != 1 or count != 1:
        raise CheckFailed(f'icon group {ICON_GROUP_ID} has type {kind} and {count} images, expected one icon image')
    width, height, _, _, _, bits, _, icon_id = struct.unpack_from('<BBBBHHIH', group, 6)
    width, height = width or 256, height or 256  # 0 stands for 256 in a directory entry
    if (width, height, bits) != (ICON_SIZE, ICON_SIZE, ICON_BITS):
        raise CheckFailed(f'icon group entry is {width}x{height} at {bits} bits per pixel, '
                          f'expected {ICON_SIZE}x{ICON_SIZE} at {ICON_BITS}')
    if (RT_ICON, icon_id) not in resources:
        raise CheckFailed(f'icon group names image {icon_id}, which is not among the icon resources')
    actual = icon_image_format(resources[(RT_ICON, icon_id)])
    if actual != (ICON_SIZE, ICON_SIZE, ICON_BITS):
        raise CheckFailed(f'icon image {icon_id} is {actual[0]}x{actual[1]} at {actual[2]} bits per pixel, '
                          f'expected {ICON_SIZE}x{ICON_SIZE} at {ICON_BITS}')
    if len(groups) != 1:
        raise CheckFailed(f'{len(groups)} icon groups ({groups}); the program should carry exactly one')
    return f'group {ICON_GROUP_ID}: one {ICON_SIZE}x{ICON_SIZE} {ICON_BITS}-bit image'


def align4(offset):
    return (offset + 3) & ~3


def version_block(data, offset):
    """One node of a version record: (key, value bytes, children, end offset)."""
    if offset + 6 > len(data):
        raise CheckFailed(f'version record is cut short at byte {offset}')
    length, value_length, value_type = struct.unpack_from('<HHH', data, offset)
    end = offset + length
    if length < 6 or end > len(data):
        raise CheckFailed(f'version record block at byte {offset} has a bad length {length}')
    key_end = offset + 6
    while key_end + 1 < end and data[key_end:key_end + 2] != b'\0\0':
        key_end += 2
    key = data[offset + 6:key_end].decode('utf-16-le')
    value_start = align4(key_end + 2)
    # Text values count characters, binary ones count bytes.
    value_size = value_length * 2 if value_type == 1 else value_length
    value = data[value_start:min(value_start + value_size, end)]
    children = []
    child = align4(value_start + value_size)
    while child < end:
        node = version_block(data, child)
        children.append(node)
        child = align4(node[3])
    return key, value, children, end


def check_version(image, resources):
    if not EXPECTED_VERSION:
        raise CheckFailed('VARNOLT_VERSION is not set in the environment: the version of project() to expect')
    records = [name for (kind, name) in resources if kind == RT_VERSION]
    if not records:
        raise CheckFailed('no version record (VS_VERSIONINFO) among the resources')
    data = resources[(RT_VERSION, records[0])]
    key, fixed, children, _ = version_block(data, 0)
    if key != 'VS_VERSION_INFO' or len(fixed) < 52:
        raise CheckFailed(f'version record starts with "{key}" and {len(fixed)} bytes of fixed data, '
                          'expected VS_VERSION_INFO with a fixed file information block')
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<6I', fixed, 0)
    if signature != VS_FFI_SIGNATURE:
        raise CheckFailed(f'fixed file information signature is {signature:#x}, expected {VS_FFI_SIGNATURE:#x}')
    problems = []
    for name, ms, ls in (('file', file_ms, file_ls), ('product', product_ms, product_ls)):
        version = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        if version != EXPECTED_VERSION:
            problems.append(f'{name} version is {".".join(map(str, version))}, '
                            f'expected {".".join(map(str, EXPECTED_VERSION))}')
    strings = {}
    for child_key, _, tables, _ in children:
        if child_key != 'StringFileInfo':
            continue
        for _, _, entries, _ in tables:
            for name, value, _, _ in entries:
                strings.setdefault(name, value.decode('utf-16-le', 'replace').rstrip('\0'))
    for name, expected in EXPECTED_STRINGS.items():
        if name not in strings:
            problems.append(f'string {name} is missing')
        elif strings[name] != expected:
            problems.append(f'string {name} is "{strings[name]}", expected "{expected}"')
    if problems:
        raise CheckFailed('; '.join(problems))
    return ('.'.join(map(str, EXPECTED_VERSION)) + ', '
            + ', '.join(f'{name} "{strings[name]}"' for name in EXPECTED_STRINGS))


def manifest_settings(root):
    """The DPI settings, execution level, supported OS ids and dependencies a manifest declares."""
    def texts(path, namespaces):
        return [(element.text or '').strip() for element in root.iterfind(path, namespaces)]
    namespaces = {'v1': ASM_V1, 'v3': ASM_V3, 'c': COMPATIBILITY, 's5': SETTINGS_2005, 's16': SETTINGS_2016}
    settings = 'v3:application/v3:windowsSettings/'
    return {
        'dpiAwareness': texts(settings + 's16:dpiAwareness', namespaces),
        'dpiAware': texts(settings + 's5:dpiAware', namespaces),
        'levels': [element.get('level') for element in
                   root.iterfind('v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel',
                                 namespaces)],
        'os': {element.get('Id', '').lower() for element in
               root.iterfind('c:compatibility/c:application/c:supportedOS', namespaces)},
        'dependencies': [element.attrib for element in
                         root.iterfind('v1:dependency/v1:dependentAssembly/v1:assemblyIdentity', namespaces)],
    }


def check_manifest(image, resources):
    manifests = [name for (kind, name) in resources if kind == RT_MANIFEST]
    if manifests != [MANIFEST_ID]:
        raise CheckFailed(f'manifest resources {manifests or "none"}, expected exactly one with id {MANIFEST_ID}')
    data = resources[(RT_MANIFEST, MANIFEST_ID)]
    try:
        text = data.decode('utf-8')
        root = ElementTree.fromstring(data)
    except (UnicodeDecodeError, ElementTree.ParseError) as error:
        raise CheckFailed(f'the manifest is not well-formed UTF-8 XML: {error}') from error
    if not text.startswith('<?xml') or 'encoding="UTF-8"' not in text.split('?>', 1)[0]:
        raise CheckFailed('the manifest does not declare itself UTF-8 in its XML declaration')
    if root.tag != f'{{{ASM_V1}}}assembly':
        raise CheckFailed(f'the manifest\'s root is {root.tag}, expected an asm.v1 assembly')
    found = manifest_settings(root)
    problems = []
    awareness = [part.strip() for value in found['dpiAwareness'] for part in value.split(',')]
    if awareness[:2] != ['PerMonitorV2', 'PerMonitor']:
        problems.append(f'dpiAwareness is {found["dpiAwareness"]}, expected "PerMonitorV2, PerMonitor"')
    if found['dpiAware'] != ['true/pm']:
        problems.append(f'dpiAware is {found["dpiAware"]}, expected "true/pm" for older Windows')
    if found['levels'] != ['asInvoker']:
        problems.append(f'requestedExecutionLevel is {found["levels"]}, expected asInvoker')
    missing = [name for guid, name in SUPPORTED_OS.items() if guid not in found['os']]
    if missing:
        problems.append('supportedOS lacks ' + ', '.join(missing))
    if not any(all(dependency.get(key, '').lower() == value.lower() for key, value in COMMON_CONTROLS.items())
               for dependency in found['dependencies']):
        problems.append('no dependency on Common Controls 6.0.0.0')
    if problems:
        raise CheckFailed('; '.join(problems))
    return ('UTF-8; dpiAwareness PerMonitorV2, PerMonitor; dpiAware true/pm; asInvoker; '
            + ', '.join(SUPPORTED_OS.values()) + '; Common Controls 6')


def check_hardening(image):
    """The platform's mitigations that the program asks for in its DllCharacteristics."""
    import pefile  # Debian's python3-pefile
    pe = pefile.PE(data=image.data, fast_load=True)
    wanted = ['DYNAMIC_BASE', 'NX_COMPAT', 'TERMINAL_SERVER_AWARE']
    if pe.PE_TYPE == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS:
        wanted.insert(1, 'HIGH_ENTROPY_VA')
    flags = pe.OPTIONAL_HEADER.DllCharacteristics
    problems = [f'{name} is not set' for name in wanted
                if not flags & pefile.DLL_CHARACTERISTICS['IMAGE_DLLCHARACTERISTICS_' + name]]
    # A program without its relocations asks for ASLR in vain: the loader cannot move it.
    relocations = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_BASERELOC']]
    if pe.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS['IMAGE_FILE_RELOCS_STRIPPED'] \
            or relocations.Size == 0:
        problems.append('its relocations are stripped, so ASLR cannot move it')
    if problems:
        raise CheckFailed(f'DllCharacteristics {flags:#06x}: ' + '; '.join(problems))
    return f'DllCharacteristics {flags:#06x}: ' + ', '.join(wanted) + '; relocations kept'


CHECKS = {
    'machine': lambda image, resources: check_machine(image),
    'subsystem': lambda image, resources: check_subsystem(image),
    'imports': lambda image, resources: check_imports(image),
    'icon': check_icon,
    'version': check_version,
    'manifest': check_manifest,
    'hardening': lambda image, resources: check_hardening(image),
}


def main(argv):
    if len(argv) < 2 or argv[1] in ('-h', '--help'):
        print(__doc__, file=sys.stderr)
        return 2
    program = Path(argv[1])
    names = argv[2:] or list(CHECKS)
    unknown = [name for name in names if name not in CHECKS]
    if unknown:
        print(f'check_pe.py: unknown check {", ".join(unknown)}; known: {", ".join(CHECKS)}', file=sys.stderr)
        return 2
    try:
        image = PeImage(program.read_bytes())
        resources = image.resources()
    except (OSError, BadImage, struct.error) as error:
        print(f'FAIL {program}: cannot read it as a Windows program: {error}')
        return 2
    failed = False
    for name in names:
        try:
            print(f'ok   {name}: {CHECKS[name](image, resources)}')
        except CheckFailed as error:
            print(f'FAIL {name}: {error}')
            failed = True
        except (BadImage, struct.error) as error:
            print(f'FAIL {name}: the program file is damaged here: {error}')
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
