#!/usr/bin/env python3
"""Instructions per call of the function a callgrind run was toggled on.

usage: callgrind-per-call.py CALLGRIND_OUT FUNCTION -> prints "<instructions per call> <calls>"
The run must have been made with --toggle-collect=FUNCTION, so that the file's total is the
cost inside that function alone.
"""
import re
import sys

path, want = sys.argv[1], sys.argv[2]
names, total, calls, callee = {}, 0, 0, None
for line in open(path, errors="replace"):
    m = re.match(r"(c?fn)=\((\d+)\)(?: (.*))?", line)
    if m:
        kind, ident, name = m.groups()
        if name:
            names[ident] = name.strip()
        if kind == "cfn":
            callee = names.get(ident)
        continue
    m = re.match(r"calls=(\d+)", line)
    if m and callee == want:
        calls += int(m.group(1))
    if line.startswith(("summary:", "totals:")):
        total = int(line.split()[1])
if calls == 0:
    sys.exit(f"{path}: no call of {want}")
print(total // calls, calls)
