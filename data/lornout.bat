#!/bin/sh
# Report batch of a transient (options 1 to 3) run, run in the engine's working
# folder: $1 is the program folder, $2 the output file. The engine's reports
# are complete when the program starts this batch; the output file tells it
# that the reports may be read.
[ $# -eq 2 ] || { echo "usage: lornout.bat PROGRAM_FOLDER OUTPUT_FILE" >&2; exit 2; }
: > "$2"
