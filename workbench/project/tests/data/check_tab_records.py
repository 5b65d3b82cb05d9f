"""Reads a tab-delimited record file with the csv module and compares its rows.

Usage: check_tab_records.py FILE EXPECTED_JSON; exit status 0 when the rows equal
the expected list of lists, else 1 with both printed.
"""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="cp1252") as f:
    rows = list(csv.reader(f, delimiter="\t"))
expected = json.loads(sys.argv[2])
if rows != expected:
    print("read:    ", rows)
    print("expected:", expected)
    sys.exit(1)
