#!/usr/bin/env python3
"""Plants each slip of the table in docs/coverage.md alone, and shows that its test catches it.

For each row: replaces the one place in the file that holds the slip's text with the slipped
text, builds the configuration that the catching test program belongs to, runs that program with
the row's test alone (or, where the row names a configuration rather than a program, that
configuration's CTest test of the name), and puts the file back, whatever happened. A slip is caught when the test
fails. Ends with one line per slip and fails when any slip went uncaught, or when a row no longer
names exactly one place in its file.

Run it through `bash tools/dev.sh slips [NUMBER...]`, which prepares Wine and the build first:
the numbers pick rows; without them every row runs.
"""
import pathlib
import re
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
TABLE = REPO / "docs" / "coverage.md"
HEADING = "## Planted slips"
TIME_LIMIT = 900  # seconds for one build and one test run


class Slip:
    def __init__(self, number, path, original, slipped, test, program):
        self.number = number
        self.path = path
        self.original = original
        self.slipped = slipped
        self.test = test
        self.program = program


def cells(line):
    """The cells of a table row; a pipe inside a cell is written as \\|."""
    parts = re.split(r"(?<!\\)\|", line.strip())[1:-1]
    return [part.strip().replace("\\|", "|") for part in parts]


def code_spans(cell):
    # In the table a line break inside a slip's text is written as \n.
    return [span.replace("\\n", "\n") for span in re.findall(r"`([^`]*)`", cell)]


def read_slips():
    text = TABLE.read_text(encoding="utf-8")
    if HEADING not in text:
        sys.exit(f"plant_slips: no '{HEADING}' section in {TABLE}")
    section = text.split(HEADING, 1)[1].split("\n## ", 1)[0]
    slips = []
    for line in section.splitlines():
        if not line.startswith("|") or line.startswith("|---"):
            continue
        row = cells(line)
        if not row or not row[0].isdigit():
            continue  # the header
        number, place, change, _, caught = row[:5]
        (path,) = code_spans(place)
        original, slipped = code_spans(change)
        test, program = code_spans(caught)
        slips.append(Slip(int(number), path, original, slipped, test, program))
    return slips


def run(command, log):
    try:
        done = subprocess.run(command, cwd=REPO, stdout=log, stderr=subprocess.STDOUT,
                              timeout=TIME_LIMIT, check=False)
        return done.returncode
    except subprocess.TimeoutExpired:
        return None


def test_command(slip):
    if "/" not in slip.program:
        # A configuration's CTest test, such as a check of the release files.
        return ["ctest", "--test-dir", str(REPO / "build" / slip.program), "--no-tests=error",
                "--output-on-failure", "-R", f"^{re.escape(slip.test)}$"]
    program = REPO / "build" / slip.program
    arguments = [f"--gtest_filter={slip.test}"]
    if program.suffix != ".exe":
        return [str(program), *arguments]
    code_page = "cp936" if "cp936" in program.name else "cp1252"
    return [str(REPO / "tests/e2e/wine-run.sh"), str(REPO / "build/wine"), code_page,
            str(program), *arguments]


def plant(slip, log_folder):
    """'caught', 'SURVIVED', 'not built' or 'stale row'."""
    source = REPO / slip.path
    original = source.read_text(encoding="utf-8")
    if original.count(slip.original) != 1:
        return "stale row"
    configuration = pathlib.PurePosixPath(slip.program).parts[0]
    with open(log_folder / f"slip-{slip.number}.log", "w", encoding="utf-8") as log:
        try:
            source.write_text(original.replace(slip.original, slip.slipped), encoding="utf-8")
            if not (REPO / "build" / configuration).is_dir() and \
                    run(["cmake", "--preset", configuration], log) != 0:
                return "not built"
            if run(["cmake", "--build", "--preset", configuration], log) != 0:
                return "not built"
            status = run(test_command(slip), log)
        finally:
            source.write_text(original, encoding="utf-8")
    return "caught" if status != 0 else "SURVIVED"


def main():
    slips = read_slips()
    chosen = {int(argument) for argument in sys.argv[1:]}
    if chosen:
        slips = [slip for slip in slips if slip.number in chosen]
    log_folder = REPO / "build" / "slips"
    log_folder.mkdir(parents=True, exist_ok=True)
    results = []
    for slip in slips:
        outcome = plant(slip, log_folder)
        results.append((slip, outcome))
        print(f"{slip.number:3} {outcome:9} {slip.path}: {slip.test}", flush=True)
    # The last slip's build is undone, so that the trees hold the sources again.
    for configuration in sorted({pathlib.PurePosixPath(s.program).parts[0] for s in slips}):
        subprocess.run(["cmake", "--build", "--preset", configuration], cwd=REPO,
                       stdout=subprocess.DEVNULL, check=False)
    failed = [slip for slip, outcome in results if outcome != "caught"]
    print(f"{len(results) - len(failed)} of {len(results)} slips caught; logs in {log_folder}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
