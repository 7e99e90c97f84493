#!/usr/bin/env python3
"""The CTest side of the 32-bit tests that run in the emulated machine (tests/guest).

  guest_tests.py declare TWINS WINE_RUN WINE_DIR RESULTS OUT_CMAKE
      Lists the tests of each 32-bit program through its 64-bit twin under Wine here (TWINS
      lines: NAME CODE_PAGE TEST_PREFIX TWIN_PROGRAM), keeps each list in RESULTS-expected/,
      and writes OUT_CMAKE, which declares one CTest test per gtest test.
  guest_tests.py run DRIVERS RESULTS LIMIT
      Runs the programs (DRIVERS lines: NAME CODE_PAGE LANE LIMIT PROGRAM) in the machine,
      results into RESULTS, and fails with one line for each program that did not run to its
      end or ran other tests than its twin lists.
  guest_tests.py check RESULTS NAME TEST
      Passes when RESULTS/NAME.xml says that TEST passed.
"""
import pathlib
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

TOOLS = pathlib.Path(__file__).resolve().parent
# What timeout(1) in the machine returns for a program it had to stop. 137 is also the status of
# a program that something else killed before its limit: job.log tells the two apart by the time.
STOPPED = {124, 137}
# What check prints for a test that gtest skipped, as CTest recognises it.
SKIPPED_PATTERN = r"\[  SKIPPED \]"


def parse_listing(text):
    """The full names in --gtest_list_tests output ("Suite." lines, then "  Name" lines)."""
    tests, suite = [], None
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
            if not suite.endswith("."):
                suite = None  # a line of something else than the listing
        elif suite:
            tests.append(suite + line.split("#")[0].strip())
    return tests


def expected_file(results, name):
    return pathlib.Path(str(results) + "-expected") / (name + ".txt")


def bracket(text):
    return "[==[" + text + "]==]"


def declare(twins, wine_run, wine_dir, results, out):
    lines = []
    for entry in pathlib.Path(twins).read_text().splitlines():
        name, code_page, prefix, twin = entry.split(" ", 3)
        listing = subprocess.run([wine_run, wine_dir, code_page, twin, "--gtest_list_tests"],
                                 capture_output=True, text=True, timeout=300, check=False)
        tests = parse_listing(listing.stdout) if listing.returncode == 0 else []
        if not tests:
            message = f"{twin} listed no tests (status {listing.returncode})"
            lines.append(f"add_test({bracket(prefix + 'listing')} bash -c "
                         f"{bracket('echo ' + repr(message) + '; exit 1')})")
            continue
        expected = expected_file(results, name)
        expected.parent.mkdir(parents=True, exist_ok=True)
        expected.write_text("".join(test + "\n" for test in tests))
        for test in tests:
            ctest_name = bracket(prefix + test)
            lines.append(f"add_test({ctest_name} {bracket(sys.executable)} "
                         f"{bracket(__file__)} check {bracket(results)} {name} {bracket(test)})")
            lines.append(f"set_tests_properties({ctest_name} PROPERTIES "
                         "FIXTURES_REQUIRED win32-guest "
                         f"SKIP_REGULAR_EXPRESSION {bracket(SKIPPED_PATTERN)}"
                         + (" DISABLED TRUE" if "DISABLED_" in test else "") + ")")
    pathlib.Path(out).write_text("\n".join(lines) + "\n")


def result_names(xml_file):
    root = ElementTree.parse(xml_file).getroot()
    return {case.get("classname") + "." + case.get("name"): case for case in root.iter("testcase")}


def run(drivers, results, limit):
    results = pathlib.Path(results)
    shutil.rmtree(results, ignore_errors=True)
    results.mkdir(parents=True)
    shutil.copy(drivers, results / "drivers.txt")
    guest = subprocess.run(["bash", str(TOOLS / "guest.sh"), "run", "test", str(results), limit],
                           check=False)
    if guest.returncode != 0:
        return 1
    problems = []
    for entry in (results / "drivers.txt").read_text().splitlines():
        name, _, _, driver_limit, _ = entry.split(" ", 4)
        log = results / f"{name}.log"
        status_file = results / f"{name}.status"
        if not status_file.exists():
            problems.append(f"32-bit {name} did not run, see {results / 'job.log'}")
            continue
        status = int(status_file.read_text())
        xml_file = results / f"{name}.xml"
        if status in STOPPED:
            problems.append(f"32-bit {name} was stopped (status {status}): out of its "
                            f"{driver_limit} s, or killed before (its time is in "
                            f"{results / 'job.log'}), see {log}")
        elif not xml_file.exists():
            problems.append(f"32-bit {name} ended with status {status} and no results, see {log}")
        else:
            ran = set(result_names(xml_file))
            listed = set(expected_file(results, name).read_text().split())
            if ran != listed:
                problems.append(f"32-bit {name} ran other tests than its 64-bit twin lists: "
                                f"only ran {sorted(ran - listed)}, never ran {sorted(listed - ran)}")
    for problem in problems:
        print(f"guest: {problem}", file=sys.stderr)
    return 1 if problems else 0


def check(results, name, test):
    xml_file = pathlib.Path(results) / f"{name}.xml"
    if not xml_file.exists():
        print(f"did not run: no results from the 32-bit {name} in {results}")
        return 1
    case = result_names(xml_file).get(test)
    if case is None:
        print(f"did not run: {test} is not in the results of the 32-bit {name}")
        return 1
    failures = case.findall("failure")
    for failure in failures:
        print(failure.get("message", "failed"))
    if failures:
        print(f"failed in the emulated machine (32-bit {name}); its output: "
              f"{pathlib.Path(results) / (name + '.log')}")
        return 1
    if case.find("skipped") is not None or case.get("result") == "skipped":
        print("[  SKIPPED ]", test)
        return 0
    if case.get("status") != "run":
        print(f"did not run: the 32-bit {name} reports {test} as {case.get('status')}")
        return 1
    print(f"passed in the emulated machine (32-bit {name}, {case.get('time')} s)")
    return 0


def main(argv):
    commands = {"declare": (declare, 5), "run": (run, 3), "check": (check, 3)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        print(__doc__, file=sys.stderr)
        return 2
    function, _ = commands[argv[1]]
    return function(*argv[2:]) or 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
