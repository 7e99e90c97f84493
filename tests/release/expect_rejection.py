"""The release tests' one way of running a checker on a bad input: it must end with its own exit
status and message, never a traceback or anything on stderr."""

import re
import subprocess
import sys


def expect_rejection(command, status, pattern):
    """Runs `command` (a checker script and its arguments) with this interpreter; 0 when it ended
    with `status`, nothing on stderr and output matching `pattern`, else 1."""
    run = subprocess.run([sys.executable, *map(str, command)], capture_output=True, text=True,
                         check=False)
    print(run.stdout + run.stderr, end='')
    if run.returncode != status or run.stderr or not re.search(pattern, run.stdout):
        print(f'expected exit status {status}, nothing on stderr and output matching {pattern!r}; '
              f'got exit status {run.returncode}')
        return 1
    return 0
