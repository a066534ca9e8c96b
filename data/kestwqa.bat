#!/bin/sh
# A quality-assurance run of the steady-state engine in the current folder,
# a section's kept run folder: $1 is the program folder. Its console output
# goes to "KestWrt.err", complete when this script ends.
engines=${1:-$(dirname "$0")}
exec "$engines/kestw" > KestWrt.err 2>&1
