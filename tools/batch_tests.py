#!/usr/bin/env python3
"""Windows test programs that run once, whole, with one CTest test per gtest test that reads its
result from the program's gtest results. A Wine process costs a second or more to start here,
and ten times that in the emulated machine, so no program starts once per test.

  batch_tests.py declare PROGRAMS WINE_RUN WINE_DIR OUT_CMAKE
      PROGRAMS lines: NAME CODE_PAGE TEST_PREFIX FIXTURE RESULTS PLACE LISTER. Lists each
      program's tests through LISTER under Wine here (the program itself, or for a 32-bit
      program its 64-bit twin, built from the same sources), keeps the list in
      RESULTS-expected/NAME.txt, and writes OUT_CMAKE, which declares one CTest test per gtest
      test: TEST_PREFIX + its name, which needs FIXTURE (the test that runs the program) and
      reads RESULTS/NAME.xml. PLACE is where the program runs: here, or guest (the emulated
      machine).
  batch_tests.py here NAME CODE_PAGE PROGRAM RESULTS WINE_RUN WINE_DIR
      Runs PROGRAM under Wine here in CODE_PAGE's prefix, its results into RESULTS, and fails
      with one line when it did not run to its end, ran other tests than it listed when CTest
      started, or ended with a failing status though no test failed.
  batch_tests.py guest DRIVERS RESULTS LIMIT
      Runs the 32-bit programs (DRIVERS lines: NAME CODE_PAGE LANE LIMIT PROGRAM) in the
      emulated machine, results into RESULTS, and fails with one line for each program that
      did not run to its end, ran other tests than its twin lists, or ended with a failing
      status though no test failed.
  batch_tests.py check RESULTS NAME TEST PLACE
      Passes when RESULTS/NAME.xml says that TEST passed; its messages say where it ran. A
      skipped test is reported as skipped (CTest's summary names it), and fails where PLACE
      must run it (MUST_RUN).
"""
import pathlib
import re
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
# Where a program ran, for the messages.
PLACES = {"here": "under Wine here ({name})", "guest": "in the emulated machine (32-bit {name})"}
# The tests that may not be skipped where they run. Wine 8 here has no UI Automation client, so
# an accessibility test may skip here; Wine 10 in the emulated machine has one, and a skip there
# would hide a client that fails.
MUST_RUN = {"here": None, "guest": re.compile(r"(^|/)AccessibilityTest\.")}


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


def where(place, name):
    return PLACES[place].format(name=name)


def bracket(text):
    return "[==[" + text + "]==]"


def declare(programs, wine_run, wine_dir, out):
    lines = []
    for entry in pathlib.Path(programs).read_text().splitlines():
        name, code_page, prefix, fixture, results, place, lister = entry.split(" ", 6)
        listing = subprocess.run([wine_run, wine_dir, code_page, lister, "--gtest_list_tests"],
                                 capture_output=True, text=True, timeout=300, check=False)
        tests = parse_listing(listing.stdout) if listing.returncode == 0 else []
        if not tests:
            message = f"{lister} listed no tests (status {listing.returncode})"
            lines.append(f"add_test({bracket(prefix + 'listing')} bash -c "
                         f"{bracket('echo ' + repr(message) + '; exit 1')})")
            continue
        expected = expected_file(results, name)
        expected.parent.mkdir(parents=True, exist_ok=True)
        expected.write_text("".join(test + "\n" for test in tests))
        for test in tests:
            ctest_name = bracket(prefix + test)
            lines.append(f"add_test({ctest_name} {bracket(sys.executable)} "
                         f"{bracket(__file__)} check {bracket(results)} {name} "
                         f"{bracket(test)} {place})")
            lines.append(f"set_tests_properties({ctest_name} PROPERTIES "
                         f"FIXTURES_REQUIRED {bracket(fixture)} "
                         f"SKIP_REGULAR_EXPRESSION {bracket(SKIPPED_PATTERN)}"
                         + (" DISABLED TRUE" if "DISABLED_" in test else "") + ")")
    pathlib.Path(out).write_text("\n".join(lines) + "\n")


# gtest's suite for a failure outside every test, such as a check before the first one.
OUTSIDE_TESTS = "NonTestSuiteFailure"


def result_root(xml_file):
    # GoogleTest writes a failure's message into the file byte for byte, and a message may hold
    # the program's GBK text, which is no UTF-8: those bytes are replaced, so that the failure is
    # still reported by its test's name.
    text = pathlib.Path(xml_file).read_bytes().decode("utf-8", errors="replace")
    return ElementTree.fromstring(text)


def result_names(xml_file):
    return {case.get("classname") + "." + case.get("name"): case
            for suite in result_root(xml_file).iter("testsuite")
            if suite.get("name") != OUTSIDE_TESTS
            for case in suite.iter("testcase")}


def failures_outside_tests(xml_file):
    return [failure.get("message", "failed")
            for suite in result_root(xml_file).iter("testsuite")
            if suite.get("name") == OUTSIDE_TESTS
            for failure in suite.iter("failure")]


def ran_problem(results, name, status, log):
    """What is wrong with a program's run as a whole, or None; its tests' failures aside."""
    xml_file = pathlib.Path(results) / f"{name}.xml"
    if not xml_file.exists():
        return f"{name} ended with status {status} and no results, see {log}"
    outside = failures_outside_tests(xml_file)
    if outside:
        return f"{name} failed outside its tests: {' '.join(outside)}, see {log}"
    ran = set(result_names(xml_file))
    listed = set(expected_file(results, name).read_text().split())
    if ran != listed:
        return (f"{name} ran other tests than were listed for it: "
                f"only ran {sorted(ran - listed)}, never ran {sorted(listed - ran)}, see {log}")
    # GoogleTest reports a failure in a suite's set-up only by skipping the suite's tests and
    # by its status: the results file shows no failure.
    if status != 0 and not any(case.find("failure") is not None
                               for case in result_names(xml_file).values()):
        return f"{name} ended with status {status} though no test failed, see {log}"
    return None


def here(name, code_page, program, results, wine_run, wine_dir):
    results = pathlib.Path(results)
    results.mkdir(parents=True, exist_ok=True)
    xml_file, log = results / f"{name}.xml", results / f"{name}.log"
    xml_file.unlink(missing_ok=True)
    # CTest's own time-out stops this run; the output goes on to CTest as it comes, and to the
    # log, which a failing test's message names.
    with open(log, "w", encoding="utf-8", errors="replace") as kept:
        process = subprocess.Popen(
            [wine_run, wine_dir, code_page, program, f"--gtest_output=xml:Z:{xml_file}"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        for line in process.stdout:
            sys.stdout.write(line)
            kept.write(line)
        status = process.wait()
    problem = ran_problem(results, name, status, log)
    if problem:
        print(f"{where('here', name)}: {problem}", file=sys.stderr)
        return 1
    return 0


def guest(drivers, results, limit):
    results = pathlib.Path(results)
    shutil.rmtree(results, ignore_errors=True)
    results.mkdir(parents=True)
    shutil.copy(drivers, results / "drivers.txt")
    machine = subprocess.run(["bash", str(TOOLS / "guest.sh"), "run", "test", str(results), limit],
                             check=False)
    if machine.returncode != 0:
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
        if status in STOPPED:
            problems.append(f"32-bit {name} was stopped (status {status}): out of its "
                            f"{driver_limit} s, or killed before (its time is in "
                            f"{results / 'job.log'}), see {log}")
            continue
        problem = ran_problem(results, name, status, log)
        if problem:
            problems.append("32-bit " + problem)
    for problem in problems:
        print(f"guest: {problem}", file=sys.stderr)
    return 1 if problems else 0


def check(results, name, test, place):
    xml_file = pathlib.Path(results) / f"{name}.xml"
    ran = where(place, name)
    if not xml_file.exists():
        print(f"did not run: no results {ran} in {results}")
        return 1
    case = result_names(xml_file).get(test)
    if case is None:
        print(f"did not run: {test} is not in the results {ran}")
        return 1
    failures = case.findall("failure")
    for failure in failures:
        print(failure.get("message", "failed"))
    if failures:
        print(f"failed {ran}; its output: {pathlib.Path(results) / (name + '.log')}")
        return 1
    if case.find("skipped") is not None or case.get("result") == "skipped":
        if MUST_RUN[place] is not None and MUST_RUN[place].search(test):
            print(f"skipped {ran}, where it must run")
            return 1
        print("[  SKIPPED ]", test)
        return 0
    if case.get("status") != "run":
        print(f"did not run: {test} is reported as {case.get('status')} {ran}")
        return 1
    print(f"passed {ran}, {case.get('time')} s")
    return 0


def main(argv):
    commands = {"declare": (declare, 4), "here": (here, 6), "guest": (guest, 3),
                "check": (check, 4)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        print(__doc__, file=sys.stderr)
        return 2
    function, _ = commands[argv[1]]
    return function(*argv[2:]) or 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
