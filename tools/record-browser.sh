#!/bin/sh
# Stands in for the web browser of a Wine prefix in the end-to-end tests: Wine's browser
# launcher runs it with the address, and the tests read the log to see what the shell opened.
# Usage: record-browser.sh LOG ADDRESS...   appends "ADDRESS..." as one line to LOG.
log=$1
shift
printf '%s\n' "$*" >>"$log"
