#!/usr/bin/env python3
"""clang-tidy over our sources as a configuration's compiler builds them, each file once.

    python3 tools/tidy.py [-j N] [--together] CONFIGURATION[,CONFIGURATION...] [FILE...]

CONFIGURATION is native (the core with its tests, fuzz targets and benchmark, and the portable
parts of the program that their tests build natively: the native build folder), win32 (the
32-bit program and tests: win32 and win32-tests) or win64. Each of those build folders must be
configured (cmake --preset NAME); nothing needs to be built. With FILEs (of one configuration),
only those. The checks are those of the .clang-tidy nearest each file; any finding fails (exit
status 1). The files of all the configurations named are analysed N at a time, the largest first.

With --together, as the test command runs it, the files of each program (CMake target) are
analysed together, as one translation unit that includes them all. Each file includes
<windows.h> or gtest, or both, and the checks' walk over those headers' declarations took most
of each file's time (ten seconds a test file, the end-to-end tests' 24 files 24 seconds
together). The program's files are analysed in each configuration named, as each builds its
own program; a test's or benchmark's file once, in the first of native, win32 and win64 named
that builds it: the portable tests natively, the Windows tests as the 32-bit build compiles them,
the 64-bit footprint programs in win64. The path-sensitive analysis (clang-analyzer-*) reads a program's unit through
its included files as it reads a file alone; a tests' unit leaves it out, as it goes through
every assertion's expansion in every test (three minutes for the end-to-end tests alone). A unit
leaves out bugprone-suspicious-include, which its own includes of .cpp files would trip, and a
tests' unit readability-redundant-declaration too (one test file declares a function that
another defines), and the compiler's warning of a name that hides another. The files of a
program must so compile one after another: two of them that defined one name each in their
unnamed namespaces would fail the unit.

The compilation databases hold GCC's command lines. Clang reads them with the flags that only
GCC knows taken out, the MinGW target named, and the C++ library headers of the very compiler
that builds the configuration (Debian's MinGW compilers come in two thread models). The
precompiled header is left out: each file is analysed as it is written, with its own includes.
"""
import argparse
import concurrent.futures
import functools
import json
import os
import re
import shlex
import subprocess
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(REPO, "build")
TIDY = "clang-tidy-16"

# The build folders that make up each configuration, in order of preference: a file compiled in
# several (or twice in one) is analysed once, with its first command that PREFERRED picks.
CONFIGURATIONS = {
    "native": ["native"],
    # The release program without the failure seams; the tests and the rest with them.
    "win32": ["win32", "win32-tests"],
    # The failure seams' side of each file here, since win32 analyses the other.
    "win64": ["win64"],
}
PREFERRED = {"win64": "-DVARNOLT_TEST_SEAMS"}

# GCC's own flags, which clang does not know, and the precompiled header's.
DROPPED = {"-Wduplicated-cond", "-Wlogical-op", "-Winvalid-pch"}
DROPPED_PREFIXES = ("-finput-charset=", "-fexec-charset=")


def ours(path):
    return path.startswith(REPO + os.sep) and not path.startswith(BUILD + os.sep) and \
        path.endswith(".cpp")


@functools.cache
def library_headers(compiler):
    """The C++ library folders that COMPILER searches, in its order."""
    out = subprocess.run([compiler, "-E", "-x", "c++", "-", "-v"], stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, check=True).stderr
    lines = out.split("#include <...> search starts here:\n", 1)[1].split("End of search list.")[0]
    return [os.path.normpath(line.strip()) for line in lines.splitlines()
            if "/include/c++" in line]


def clang_command(arguments):
    """ARGUMENTS (GCC's) as clang reads them."""
    compiler, rest = arguments[0], arguments[1:]
    out = [compiler]
    target = os.path.basename(compiler).split("-g++")[0] if "mingw32" in compiler else None
    if target:
        # The target, and the C++ library of this compiler; clang finds MinGW's C headers itself.
        out += [f"--target={target}", "-nostdinc++"]
        for folder in library_headers(compiler):
            out += ["-isystem", folder]
        if target.startswith("x86_64"):
            # MinGW's winnt.h includes every x86 intrinsic's declaration (x86intrin.h, 35 000
            # lines) on x86-64 alone, which no file of ours uses: the checks' walk over them took
            # a third of each file's time. Its include guard, set, leaves them out.
            out.append("-D__X86INTRIN_H")
    for i, arg in enumerate(rest):
        if arg == "-include" and rest[i + 1].endswith("cmake_pch.hxx") or \
                i > 0 and rest[i - 1] == "-include" and arg.endswith("cmake_pch.hxx"):
            continue
        if arg in DROPPED or arg.startswith(DROPPED_PREFIXES):
            continue
        out.append(arg)
    # GCC's warnings that clang names otherwise are its business, not the analysis's.
    out.append("-Wno-unknown-warning-option")
    return out


def database(configuration):
    """One entry per file of ours, for CONFIGURATION."""
    seen, entries = set(), []
    for folder in CONFIGURATIONS[configuration]:
        path = os.path.join(BUILD, folder, "compile_commands.json")
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: configure it first (cmake --preset {folder})")
        with open(path, encoding="utf-8") as f:
            candidates = [e for e in json.load(f) if ours(e["file"])]
        preferred = PREFERRED.get(configuration)
        candidates.sort(key=lambda e: preferred is None or preferred not in e["command"])
        for entry in candidates:
            if entry["file"] in seen:
                continue
            seen.add(entry["file"])
            entries.append(entry)
    for entry in entries:
        entry["arguments"] = clang_command(shlex.split(entry["command"]))
        del entry["command"]
    return entries


PROGRAM = tuple(os.path.join(REPO, folder) + os.sep for folder in ("app", "actions", "toolkit", "links"))
TARGET = re.compile(r"CMakeFiles/([^/]+)\.dir/")
# Left out of the units, as the module's description says.
PROGRAM_UNIT_CHECKS = ",-bugprone-suspicious-include"
TEST_UNIT_CHECKS = PROGRAM_UNIT_CHECKS + ",-clang-analyzer-*,-readability-redundant-declaration"
# The path-sensitive analysis of a unit's included files, which it gives only the main file's
# functions otherwise.
ANALYSE_INCLUDED = ["-Xclang", "-analyzer-opt-analyze-headers"]


def program_file(entry):
    return entry["file"].startswith(PROGRAM)


def units(entries, folder, left_out, extra):
    """One entry per CMake target of ENTRIES, for a file that includes its files, with the checks
    of LEFT_OUT left out and the compiler's arguments EXTRA added."""
    groups = {}
    for entry in entries:
        arguments = entry["arguments"]
        output = arguments[arguments.index("-o") + 1]
        # The files of one program share their flags; a file with flags of its own stands alone.
        flags = [a for a in arguments if a not in (output, entry["file"])]
        key = (TARGET.search(output).group(1), json.dumps(flags))
        groups.setdefault(key, []).append(entry)
    result = []
    for index, ((target, _), members) in enumerate(sorted(groups.items())):
        unit_folder = os.path.join(folder, f"{target}-{index}")
        os.makedirs(unit_folder, exist_ok=True)
        unit = os.path.join(unit_folder, f"{target}.cpp")
        with open(unit, "w", encoding="utf-8") as f:
            f.write("".join(f'#include "{m["file"]}"\n' for m in members))
        # The checks of its files' folder, which clang-tidy would not find from the unit's.
        dumped = subprocess.run([TIDY, "--dump-config", members[0]["file"]], check=True,
                                capture_output=True, text=True).stdout
        dumped, found = re.subn(r"^(Checks:\s*)(['\"])(.*)\2\s*$",
                                lambda m: f"{m[1]}{m[2]}{m[3]}{left_out}{m[2]}", dumped,
                                count=1, flags=re.M)
        if not found:
            sys.exit(f"clang-tidy's configuration for {members[0]['file']} names no checks")
        with open(os.path.join(unit_folder, ".clang-tidy"), "w", encoding="utf-8") as f:
            f.write(dumped)
        arguments = list(members[0]["arguments"])
        arguments[arguments.index(members[0]["file"])] = unit
        # One file's name hiding another's is the unit's own making: alone, as the build
        # compiles each, neither sees the other.
        arguments += ["-Wno-shadow", *extra]
        result.append({"directory": members[0]["directory"], "file": unit, "arguments": arguments})
    return result


# Where a test's or benchmark's file is analysed with --together, of the configurations named:
# the first of these that builds it.
TESTS_ORDER = ("native", "win32", "win64")


def tests_analysers(databases):
    """The configuration of DATABASES that analyses each test's and benchmark's file."""
    analyser = {}
    for configuration in (c for c in TESTS_ORDER if c in databases):
        for entry in databases[configuration]:
            if not program_file(entry):
                analyser.setdefault(entry["file"], configuration)
    return analyser


def configuration_entries(configuration, entries, args, analyser):
    """What clang-tidy reads in CONFIGURATION, of its ENTRIES, written to its compilation
    database: the entries and that database's folder."""
    folder = os.path.join(BUILD, "tidy", configuration)
    os.makedirs(folder, exist_ok=True)
    if args.files:
        wanted = {os.path.abspath(f) for f in args.files}
        missing = wanted - {e["file"] for e in entries}
        if missing:
            sys.exit(f"not built in {configuration}: {' '.join(sorted(missing))}")
        entries = [e for e in entries if e["file"] in wanted]
    if args.together:
        tests = [e for e in entries if not program_file(e) and analyser[e["file"]] == configuration]
        entries = units([e for e in entries if program_file(e)], os.path.join(folder, "program"),
                        PROGRAM_UNIT_CHECKS, ANALYSE_INCLUDED) + \
            units(tests, os.path.join(folder, "tests"), TEST_UNIT_CHECKS, [])
    with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f, indent=1)
    return entries, folder


def source_size(path):
    """The bytes of PATH, or of the files it includes when it is a unit."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    included = re.findall(r'^#include "(.+)"$', text, flags=re.M)
    return sum(os.path.getsize(i) for i in included) if path.startswith(BUILD) else len(text)


def analyse(work, parallel):
    """clang-tidy over each (entry, database folder) of WORK, PARALLEL at once; whether every one
    passed. The largest first, so that the last to end are small: run-clang-tidy takes its files
    in no set order, and a large unit started last would end the analysis on one processor."""
    # Our headers, not those that the build generates.
    headers = f"^{re.escape(REPO)}/(app|actions|toolkit|links|tests|bench)/"
    work = sorted(work, key=lambda item: source_size(item[0]["file"]), reverse=True)

    def run(item):
        entry, folder = item
        return subprocess.run([TIDY, "-p", folder, "--quiet", f"--header-filter={headers}",
                               entry["file"]], capture_output=True, text=True, check=False)

    passed = True
    with concurrent.futures.ThreadPoolExecutor(parallel) as pool:
        for done in concurrent.futures.as_completed([pool.submit(run, item) for item in work]):
            result = done.result()
            print(f"{shlex.join(result.args)}\n{result.stdout}{result.stderr}", end="", flush=True)
            passed = passed and result.returncode == 0
    return passed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("-j", type=int, default=os.cpu_count(), help="files analysed at once")
    parser.add_argument("configurations", metavar="CONFIGURATION[,CONFIGURATION...]",
                        type=lambda names: names.split(","))
    parser.add_argument("--together", action="store_true",
                        help="the files of each program (CMake target) as one unit")
    parser.add_argument("files", nargs="*", help="only these files")
    args = parser.parse_args()
    unknown = set(args.configurations) - set(CONFIGURATIONS)
    if unknown:
        parser.error(f"no configuration {' '.join(sorted(unknown))}: {', '.join(CONFIGURATIONS)}")
    if args.files and len(args.configurations) > 1:
        parser.error("FILEs go with one configuration")
    databases = {configuration: database(configuration) for configuration in args.configurations}
    analyser = tests_analysers(databases)
    work = []
    for configuration, entries in databases.items():
        entries, folder = configuration_entries(configuration, entries, args, analyser)
        print(f"clang-tidy: {len(entries)} {'units' if args.together else 'files'} of "
              f"{configuration}", flush=True)
        work += [(entry, folder) for entry in entries]
    sys.exit(0 if analyse(work, args.j) else 1)


if __name__ == "__main__":
    main()
