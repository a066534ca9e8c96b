#!/bin/sh
# Runs the steady-state engine of this program folder in the current folder,
# its console output (standard output and errors) in "KestWrt.err". The file
# is complete when this script ends.
engines=$(dirname "$0")
exec "$engines/kestw" > KestWrt.err 2>&1
