#!/bin/sh
# Report batch of a transient (options 4 and up) run, run in the engine's working
# folder: $1 is the program folder, $2 the output file. The engine's reports
# are complete when the program starts this batch; the output file, the
# combined result file of the run, tells it that the batch is done.
[ $# -eq 2 ] || { echo "usage: lornout2.bat PROGRAM_FOLDER OUTPUT_FILE" >&2; exit 2; }
. "$1/qacombine.sh" || exit 2
# shellcheck disable=SC2086 # the lists are words
qa_combine "$2" $QA_STEADY $QA_TRANSIENT topt6.txt $QA_DECK
