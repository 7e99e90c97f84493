#!/usr/bin/env python3
"""The batch runner's reading of a Windows test program's results: a failure whose message holds
the program's GBK bytes, which are no UTF-8, is still reported by its test's name, and a skipped
test is reported as skipped, except where it must run; a run that ends with a failing status
though no test failed is a problem of the run."""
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


def check(results, test, place):
    """The status and output of the check of one test in these results."""
    with tempfile.TemporaryDirectory() as folder:
        (pathlib.Path(folder) / "driver.xml").write_bytes(results)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = batch_tests.check(folder, "driver", test, place)
        return status, printed.getvalue()


class ResultsWithGbkBytes(unittest.TestCase):
    def check(self, test):
        return check(RESULTS, test, "here")

    def test_the_failure_is_reported_by_its_test(self):
        status, printed = self.check("Copy.Fails")
        self.assertEqual(status, 1)
        self.assertIn("expected", printed)
        self.assertIn("failed", printed)

    def test_the_other_tests_of_the_program_are_read_too(self):
        status, printed = self.check("Copy.Passes")
        self.assertEqual(status, 0)
        self.assertIn("passed", printed)


# As GoogleTest writes skipped tests, one of them an accessibility test of a parameterised suite.
SKIPPED = (b'<?xml version="1.0" encoding="UTF-8"?>\n<testsuites>'
           b'<testsuite name="AccessibilityTest">'
           b'<testcase name="ReadsNames" status="run" result="skipped" time="0"'
           b' classname="AccessibilityTest"><skipped message="no client"/></testcase>'
           b'</testsuite><testsuite name="Dpi/AccessibilityTest">'
           b'<testcase name="Scales/120" status="run" result="skipped" time="0"'
           b' classname="Dpi/AccessibilityTest"><skipped message="no client"/></testcase>'
           b'</testsuite><testsuite name="LongText">'
           b'<testcase name="Holds" status="run" result="skipped" time="0"'
           b' classname="LongText"><skipped message="32-bit"/></testcase>'
           b'</testsuite></testsuites>\n')


class SkippedTests(unittest.TestCase):
    def test_a_skip_is_reported_for_ctest_to_count_as_one(self):
        for test, place in [("AccessibilityTest.ReadsNames", "here"), ("LongText.Holds", "here"),
                            ("LongText.Holds", "guest")]:
            with self.subTest(test=test, place=place):
                status, printed = check(SKIPPED, test, place)
                self.assertEqual(status, 0)
                self.assertRegex(printed, batch_tests.SKIPPED_PATTERN)

    def test_an_accessibility_test_skipped_in_the_emulated_machine_fails(self):
        for test in ["AccessibilityTest.ReadsNames", "Dpi/AccessibilityTest.Scales/120"]:
            with self.subTest(test=test):
                status, printed = check(SKIPPED, test, "guest")
                self.assertEqual(status, 1)
                self.assertNotRegex(printed, batch_tests.SKIPPED_PATTERN)
                self.assertIn("must run", printed)



class RunAsAWhole(unittest.TestCase):
    def problem(self, results, status):
        with tempfile.TemporaryDirectory() as folder:
            (pathlib.Path(folder) / "driver.xml").write_bytes(results)
            names = "".join(name + "\n" for name in batch_tests.result_names(
                pathlib.Path(folder) / "driver.xml"))
            batch_tests.expected_file(folder, "driver").parent.mkdir(parents=True, exist_ok=True)
            batch_tests.expected_file(folder, "driver").write_text(names)
            return batch_tests.ran_problem(folder, "driver", status, "driver.log")

    def test_a_failing_status_without_a_failed_test_is_a_problem(self):
        # As a failure in a suite's set-up leaves it: the suite's tests skipped, the status 1.
        self.assertIn("no test failed", self.problem(SKIPPED, 1))

    def test_a_failing_status_with_a_failed_test_is_that_tests_failure(self):
        self.assertIsNone(self.problem(RESULTS, 1))

    def test_a_passing_run_with_skipped_tests_is_no_problem(self):
        self.assertIsNone(self.problem(SKIPPED, 0))


if __name__ == "__main__":
    unittest.main()
