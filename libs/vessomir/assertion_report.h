#pragma once
// The toolbox's report of a failed assertion: a box with the program, the
// file, the line and the expression, from texts 1060 to 1066 of the
// program's own string table, answered by Abort, Retry or Ignore.

namespace vessomir {

// The report's text, with long parts cut as the box's width requires.
// `programPath` empty: "<program name unknown>".
const char* AssertionReportText(const char* expression, const char* file, int line, const char* programPath);

// Shows the report. Ignore returns the box's result; Abort raises the abort
// signal and ends the program with code 3; any other answer aborts.
extern "C" int _qzassert(const char* expression, const char* file, int line);

}  // namespace vessomir
