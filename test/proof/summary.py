"""What a CTest run's JUnit report holds, for the test command and for a
build's own tests run within it: each test that FAILED, was SKIPPED, or was
NOT RUN for want of what a failed one should have made, with its log where
the folder of logs given holds one. CTest reports a test of the last kind
as skipped ("Fixture dependency failed"), which is told apart. Exits 1
where a test failed or was not run, 77 where one was skipped and none
failed, else 0.
    python3 summary.py REPORT [LOGS]
"""
import os
import sys
import xml.etree.ElementTree as tree

report, logs = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else None)
failed = skipped = False
for case in tree.parse(report).iter("testcase"):
    name, skip = case.get("name"), case.find("skipped")
    log = os.path.join(logs, name + ".log") if logs else ""
    log = f", its log {log}" if log and os.path.exists(log) else ""
    if skip is not None and skip.get("message") == "Fixture dependency failed":
        failed = True
        print(f"=== NOT RUN: {name}, {case.findtext('system-out', '').strip()}")
    elif skip is not None:
        skipped = True
        print(f"=== SKIPPED: {name}{log}")
    elif case.get("status") != "run":
        failed = True
        print(f"=== FAILED: {name}{log}")
sys.exit(1 if failed else 77 if skipped else 0)
