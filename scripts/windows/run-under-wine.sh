#!/bin/sh
# Runs a Windows program under Wine for ctest (the Windows build's emulator): `run-under-wine.sh
# PROGRAM ARGS...`. The program's output goes through a file and then out: a process Wine starts on
# the program's behalf (the desktop's explorer.exe, started by the first window anyone opens)
# inherits the program's output and lives as long as any Wine program does, and ctest, which waits
# for the output pipe to close, would wait for the end of the whole run.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
wine "$@" >"$out" 2>&1 </dev/null || status=$?
cat "$out"
exit "$status"
