#!/usr/bin/env python3
"""The batch runner's reading of a Windows test program's results: a failure whose message holds
the program's GBK bytes, which are no UTF-8, is still reported by its test's name."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import batch_tests  # noqa: E402

# As GoogleTest writes it: "复制" in a failure's message, byte for byte in GBK.
RESULTS = (b'<?xml version="1.0" encoding="UTF-8"?>\n<testsuites><testsuite name="Copy">'
           b'<testcase name="Fails" status="run" result="completed" time="0.1" classname="Copy">'
           b'<failure message="expected \xb8\xb4\xd6\xc6"/></testcase>'
           b'<testcase name="Passes" status="run" result="completed" time="0.2" classname="Copy"/>'
           b'</testsuite></testsuites>\n')


class ResultsWithGbkBytes(unittest.TestCase):
    def check(self, test):
        with tempfile.TemporaryDirectory() as folder:
            (pathlib.Path(folder) / "driver.xml").write_bytes(RESULTS)
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                status = batch_tests.check(folder, "driver", test, "here")
            return status, printed.getvalue()

    def test_the_failure_is_reported_by_its_test(self):
        status, printed = self.check("Copy.Fails")
        self.assertEqual(status, 1)
        self.assertIn("expected", printed)
        self.assertIn("failed", printed)

    def test_the_other_tests_of_the_program_are_read_too(self):
        status, printed = self.check("Copy.Passes")
        self.assertEqual(status, 0)
        self.assertIn("passed", printed)


if __name__ == "__main__":
    unittest.main()
