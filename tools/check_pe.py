#!/usr/bin/python3
"""Checks the 32-bit release program by reading its file, since it cannot run here.

Usage: check_pe.py PROGRAM.exe [CHECK ...]
Checks (all when none is named):
  machine    32-bit x86 (i386) with a PE32 optional header
  subsystem  Windows GUI subsystem
  imports    only DLLs that are known DLLs on every supported Windows (never searched for in
             the program's folder), so no compiler runtime DLL either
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

The PE format is read by pefile (Debian's python3-pefile, hence Debian's interpreter); only the
icon group's entries, the icon image's header and the manifest's XML, which pefile leaves as
bytes, are read here.
"""

import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

try:
    import pefile
except ImportError:
    print('check_pe.py: cannot read programs without pefile (Debian\'s python3-pefile, run by '
          '/usr/bin/python3)', file=sys.stderr)
    sys.exit(2)

IMAGE_FILE_MACHINE_I386 = pefile.MACHINE_TYPE['IMAGE_FILE_MACHINE_I386']
PE32_MAGIC = pefile.OPTIONAL_HEADER_MAGIC_PE
IMAGE_SUBSYSTEM_WINDOWS_GUI = pefile.SUBSYSTEM_TYPE['IMAGE_SUBSYSTEM_WINDOWS_GUI']
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = (
    pefile.RESOURCE_TYPE[name] for name in ('RT_ICON', 'RT_GROUP_ICON', 'RT_VERSION', 'RT_MANIFEST'))
VS_FFI_SIGNATURE = 0xFEEF04BD

# The known DLLs of Windows 7 to 11 (the KnownDLLs key of the session manager, in each): the
# loader maps these from the system's own copies and never searches the program's folder for
# them. Any other DLL the program imports would be looked for beside it first, before a line of
# its code runs; those it loads at run time from the system folder (toolkit/system_library.h).
# A compiler runtime DLL is none of these either.
KNOWN_DLLS = {
    'advapi32.dll', 'clbcatq.dll', 'comdlg32.dll', 'gdi32.dll', 'imagehlp.dll', 'imm32.dll',
    'kernel32.dll', 'msctf.dll', 'msvcrt.dll', 'normaliz.dll', 'nsi.dll', 'ole32.dll',
    'oleaut32.dll', 'psapi.dll', 'rpcrt4.dll', 'sechost.dll', 'setupapi.dll', 'shell32.dll',
    'shlwapi.dll', 'user32.dll', 'wldap32.dll', 'ws2_32.dll',
}
ICON_GROUP_ID = 1
ICON_SIZE, ICON_BITS = 48, 32
BITMAP_HEADER_SIZE = 40  # BITMAPINFOHEADER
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


def read_image(path):
    """The parsed program. pefile reads what it can of a damaged file and notes the rest as
    warnings; any warning means the file is not the program the linker wrote."""
    try:
        image = pefile.PE(str(path))
    except OSError as error:
        raise BadImage(error.strerror) from error
    except pefile.PEFormatError as error:
        raise BadImage(error.value) from error
    warnings = image.get_warnings()
    if warnings:
        more = f' (and {len(warnings) - 1} more)' if len(warnings) > 1 else ''
        raise BadImage(warnings[0] + more)
    return image


def resource_data(image):
    """{(type, name): data} for the first language of each resource; numeric ids only, as the
    program carries no named resource."""
    found = {}
    directory = getattr(image, 'DIRECTORY_ENTRY_RESOURCE', None)
    for kind in directory.entries if directory else []:
        for name in kind.directory.entries:
            languages = name.directory.entries
            if kind.id is None or name.id is None or not languages:
                continue
            entry = languages[0].data.struct
            found[(kind.id, name.id)] = image.get_data(entry.OffsetToData, entry.Size)
    return found


def check_machine(image):
    machine, magic = image.FILE_HEADER.Machine, image.OPTIONAL_HEADER.Magic
    if machine != IMAGE_FILE_MACHINE_I386:
        raise CheckFailed(f'machine is {machine:#06x}, expected {IMAGE_FILE_MACHINE_I386:#06x} (i386)')
    if magic != PE32_MAGIC:
        raise CheckFailed(f'optional header magic is {magic:#06x}, expected {PE32_MAGIC:#06x} (PE32)')
    return 'i386, PE32'


def check_subsystem(image):
    subsystem = image.OPTIONAL_HEADER.Subsystem
    if subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
        raise CheckFailed(f'subsystem is {subsystem}, expected {IMAGE_SUBSYSTEM_WINDOWS_GUI} (Windows GUI)')
    return 'Windows GUI'


def check_imports(image):
    dlls = [entry.dll.decode('ascii', 'replace')
            for directory in ('DIRECTORY_ENTRY_IMPORT', 'DIRECTORY_ENTRY_DELAY_IMPORT')
            for entry in getattr(image, directory, [])]
    if not dlls:
        raise CheckFailed('no imported DLL found; a Windows program imports at least KERNEL32')
    foreign = [dll for dll in dlls if dll.lower() not in KNOWN_DLLS]
    if foreign:
        raise CheckFailed('imports DLLs that are not known DLLs, which Windows looks for in the '
                          "program's folder first: " + ', '.join(foreign) + ' (load a system '
                          'DLL at run time from the system folder; link the runtime statically)')
    return ', '.join(dlls)


def icon_image_format(image_data):
    """(width, height, bits per pixel) of one RT_ICON image, a bitmap with a BITMAPINFOHEADER as
    tools/make_icon.py writes it."""
    if len(image_data) < BITMAP_HEADER_SIZE:
        raise CheckFailed(f'icon image is {len(image_data)} bytes, too short for a bitmap header')
    header_size, width, double_height, _, bits = struct.unpack_from('<IiiHH', image_data, 0)
    if header_size != BITMAP_HEADER_SIZE:
        raise CheckFailed(f'icon image does not start with a {BITMAP_HEADER_SIZE}-byte bitmap header '
                          '(a PNG image, say); tools/make_icon.py writes a bitmap')
    # A bitmap in an icon counts its colour bitmap and AND mask together in the height.
    return width, double_height // 2, bits


def check_icon(image, resources):
    groups = [name for (kind, name) in resources if kind == RT_GROUP_ICON]
    if ICON_GROUP_ID not in groups:
        raise CheckFailed(f'no icon group with id {ICON_GROUP_ID}; icon groups present: {groups or "none"}')
    group = resources[(RT_GROUP_ICON, ICON_GROUP_ID)]
    if len(group) < 20:
        raise CheckFailed(f'icon group {ICON_GROUP_ID} is {len(group)} bytes, too short for one entry')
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


def check_version(image, resources):
    if not EXPECTED_VERSION:
        raise CheckFailed('VARNOLT_VERSION is not set in the environment: the version of project() to expect')
    if not any(kind == RT_VERSION for (kind, _) in resources) or not hasattr(image, 'VS_FIXEDFILEINFO'):
        raise CheckFailed('no version record (VS_VERSIONINFO) among the resources')
    fixed = image.VS_FIXEDFILEINFO[0]
    if fixed.Signature != VS_FFI_SIGNATURE:
        raise CheckFailed(f'fixed file information signature is {fixed.Signature:#x}, expected {VS_FFI_SIGNATURE:#x}')
    problems = []
    for name, ms, ls in (('file', fixed.FileVersionMS, fixed.FileVersionLS),
                         ('product', fixed.ProductVersionMS, fixed.ProductVersionLS)):
        version = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        if version != EXPECTED_VERSION:
            problems.append(f'{name} version is {".".join(map(str, version))}, '
                            f'expected {".".join(map(str, EXPECTED_VERSION))}')
    strings = {}
    for info in (entry for record in getattr(image, 'FileInfo', []) for entry in record):
        for table in getattr(info, 'StringTable', []):
            for name, value in table.entries.items():
                strings.setdefault(name.decode('utf-8', 'replace'), value.decode('utf-8', 'replace'))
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
    wanted = ['DYNAMIC_BASE', 'NX_COMPAT', 'TERMINAL_SERVER_AWARE']
    if image.PE_TYPE == pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS:
        wanted.insert(1, 'HIGH_ENTROPY_VA')
    flags = image.OPTIONAL_HEADER.DllCharacteristics
    problems = [f'{name} is not set' for name in wanted
                if not flags & pefile.DLL_CHARACTERISTICS['IMAGE_DLLCHARACTERISTICS_' + name]]
    # A program without its relocations asks for ASLR in vain: the loader cannot move it.
    relocations = image.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_BASERELOC']]
    if image.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS['IMAGE_FILE_RELOCS_STRIPPED'] \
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
        image = read_image(program)
    except BadImage as error:
        print(f'FAIL {program}: cannot read it as a Windows program: {error}')
        return 2
    resources = resource_data(image)
    failed = False
    for name in names:
        try:
            print(f'ok   {name}: {CHECKS[name](image, resources)}')
        except CheckFailed as error:
            print(f'FAIL {name}: {error}')
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
