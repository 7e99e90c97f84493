#!/usr/bin/env python3
"""The format check (tools/format.py --check) on a small tree with the project's .clang-format:
a file out of format fails it, named with the command that formats it, in every folder and kind
of C++ file it covers; a formatted tree passes; and the format command mends what the check
found."""
import contextlib
import io
import pathlib
import shutil
import sys
import tempfile
import unittest

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools"))
import format as formatter  # noqa: E402

FORMATTED = "namespace varnolt {\n\nint answer() { return 42; }\n\n}  // namespace varnolt\n"
UNFORMATTED = "namespace varnolt {\n\nint answer( ) {return 42;}\n\n}  // namespace varnolt\n"


class FormatCheck(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = pathlib.Path(folder.name)
        shutil.copy(REPO / ".clang-format", self.root)
        self.write("app/main.cpp", FORMATTED)
        self.write("links/text.h", FORMATTED)

    def write(self, path, text):
        (self.root / path).parent.mkdir(parents=True, exist_ok=True)
        (self.root / path).write_text(text, encoding="utf-8")

    def run_tool(self, *arguments):
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = formatter.main([*arguments, str(self.root)])
        return status, printed.getvalue()

    def test_a_formatted_tree_passes(self):
        self.assertEqual(self.run_tool("--check"), (0, ""))

    def test_an_unformatted_file_fails_by_name_with_the_command(self):
        for path in ["app/window.cpp", "actions/copy.h", "toolkit/modal.cpp", "links/hosts.h.in",
                     "tests/e2e/harness/input.cpp", "bench/links_bench.cpp", "tools/helper.cpp"]:
            with self.subTest(path=path):
                self.write(path, UNFORMATTED)
                status, printed = self.run_tool("--check")
                (self.root / path).unlink()
                self.assertEqual(status, 1)
                self.assertIn(f"\n  {path}\n", printed)
                self.assertIn("bash tools/dev.sh format", printed)
                self.assertNotIn("app/main.cpp", printed)

    def test_files_outside_the_sources_are_left_alone(self):
        self.write("build/win64/generated.cpp", UNFORMATTED)
        self.write("app/notes.txt", UNFORMATTED)
        self.assertEqual(self.run_tool("--check"), (0, ""))

    def test_formatting_mends_what_the_check_found(self):
        self.write("toolkit/window.cpp", UNFORMATTED)
        self.assertEqual(self.run_tool()[0], 0)
        self.assertEqual((self.root / "toolkit/window.cpp").read_text(encoding="utf-8"), FORMATTED)
        self.assertEqual(self.run_tool("--check"), (0, ""))


if __name__ == "__main__":
    unittest.main()
