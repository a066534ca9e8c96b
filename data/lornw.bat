#!/bin/sh
# A transient run: the steady-state engine first, its console output in
# "KestWrt.err", then the transient engine with its own in "LornWrt.err".
# Both files are complete when this script ends.
engines=$(dirname "$0")
"$engines/kestw" > KestWrt.err 2>&1
exec "$engines/lornw" > LornWrt.err 2>&1
