#!/bin/sh
# A quality-assurance transient run in the current folder, a section's kept
# run folder: $1 is the program folder. The steady-state engine first, its
# console output in "KestWrt.err", then the transient engine with its own in
# "LornWrt.err"; both complete when this script ends.
engines=${1:-$(dirname "$0")}
"$engines/kestw" > KestWrt.err 2>&1
exec "$engines/lornw" > LornWrt.err 2>&1
