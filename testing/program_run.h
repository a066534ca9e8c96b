#pragma once
// Runs a built program the way the engines are run: in a fresh folder that
// holds its input files, with a time-out, and hands back what it left.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace velcor::testing {

// Path of a file in the assembled program folder (executables, shared libraries, shipped data).
std::filesystem::path ProgramPath(const std::string& name);

struct ProgramRequest {
  std::filesystem::path program;                 // absolute, or a name in the program folder
  std::vector<std::string> arguments;            // argv[1..]
  std::map<std::string, std::string> inputFiles; // name in the run folder -> exact bytes
  std::vector<std::filesystem::path> copyFiles;  // copied into the run folder under their own names
  std::map<std::string, std::string> environment;// added to (or replacing) the test's environment
  std::chrono::milliseconds timeout{60000};
};

struct ProgramResult {
  int exitStatus = -1;        // exit code, or -1 when ended by a signal or the time-out
  int signal = 0;             // the ending signal, 0 when it exited
  bool timedOut = false;
  std::string standardOutput;
  std::string standardError;
  std::map<std::string, std::string> files;  // every regular file left in the run folder, by relative path
  std::shared_ptr<TempFolder> folder;        // the run folder; removed with the last copy of the result

  bool HasFile(const std::string& name) const { return files.count(name) != 0; }
  // Contents of a file the run left; fails the current test when it is missing.
  const std::string& File(const std::string& name) const;
};

ProgramResult RunProgram(const ProgramRequest& request);

// The lines of a console output or engine file that ends every line with CR LF;
// a last line without it is marked "<no CR LF>".
std::vector<std::string> CrLfLines(const std::string& text);

// The comma-separated fields of a result record, blanks removed; a record
// ending in a comma ends in an empty field.
std::vector<std::string> CommaFields(const std::string& record);

}  // namespace velcor::testing
