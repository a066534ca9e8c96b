# Shared by the report batches (kestout.bat, lornout.bat, lornout2.bat): the
# combined result file of a run, made in the engine's working folder.
#
# qa_combine OUTPUT NAME... writes each named file of the current folder
# after a header line "*[NAME]"; a file is found whatever the letter case of
# its name, and a missing one is left out. The extract sstatepr.dat must be
# there: without it the run left no results, and no combined file is made.
# OUTPUT appears only when it is complete, since its appearance tells the
# program that the batch is done.

# The lists at the end are read by the batches that source this file.
# shellcheck disable=SC2034
qa_find() {
  find . -maxdepth 1 -type f -iname "$1" 2>/dev/null | head -n 1
}

qa_combine() {
  qa_output=$1
  shift
  if [ -z "$(qa_find sstatepr.dat)" ]; then
    echo "no result extract sstatepr.dat in $(pwd)" >&2
    return 1
  fi
  qa_partial="$qa_output.part"
  if qa_write "$qa_partial" "$@" && mv -f "$qa_partial" "$qa_output"; then return 0; fi
  rm -f "$qa_partial"
  return 1
}

qa_write() {
  qa_target=$1
  shift
  : > "$qa_target" || return 1
  for qa_name in "$@"; do
    qa_file=$(qa_find "$qa_name")
    [ -n "$qa_file" ] || continue
    printf '*[%s]\r\n' "$qa_name" >> "$qa_target" || return 1
    cat "$qa_file" >> "$qa_target" || return 1
    # A last line without its line end would run into the next header.
    qa_last=$(tail -c 1 "$qa_file" | od -An -tx1 | tr -d ' \n')
    if [ -n "$qa_last" ] && [ "$qa_last" != 0a ]; then printf '\r\n' >> "$qa_target" || return 1; fi
  done
}

# The input deck of the run, as the comparisons and the stored results read it.
QA_DECK="settings.asc dflt1mt.dat d1pc.txt d2pc.txt d2pcref.txt d3pc.txt d4pc.txt d5pc.txt d8p.txt d9p.txt d10p.txt"
# What the steady-state engine reported, as the window reads it back.
QA_STEADY="sstatepr.dat KestWrt.err SState.wrn SSTATE.tab Report1.dat Report2.dat Report3.dat XMLREPORT_KEST.TXT"
# What the transient engine reported.
QA_TRANSIENT="transpr.dat engparam.txt LornWrt.err Trans.wrn TRANS.tab trans.dat XMLREPORT_LORN.TXT"
