#pragma once
// How an engine run is started: its folder, the old output removed before it,
// and the command. The command line is the one the system shows in debug mode
// ("command.com /c kestw.bat"); what runs is an argument vector, the batch file
// being a shell script run by /bin/sh, through the command interpreter's
// stand-in or directly when the program folder holds "USE_CMD.OK".

#include <QtCore/QString>

#include "platform/os/process.h"

namespace velcor::execution {

// The folder a run works in: the run directory of a quality-assurance run,
// else the deck folder. With one trailing separator.
QString EngineRunFolder(const QString& runDirectory, const QString& userId);

// Deletes the console-output, report and XML report files of an earlier run
// in `folder`; a missing file is no error.
void DeleteEngineOutputFiles(const QString& folder);

struct EngineRunChoice {
  bool transient = false;
  QString runDirectory;        // empty for a normal run
  bool hasResultWindow = true;
  bool debugMode = false;
};

struct EngineCommand {
  QString prefix;     // "", "command.com /c " or "command.com /k "
  QString batchFile;  // as the command line names it
  QString argument;   // the program folder, for a run directory
  bool shown = false; // debug mode starts it maximised, else hidden

  QString CommandLine() const;
  // The argument vector for a start in `runFolder`. A bare batch name is
  // found in the run folder, else in the program folder.
  platform::os::ProcessStart ProcessStart(const QString& runFolder) const;
};

EngineCommand BuildEngineCommand(const EngineRunChoice& choice);

// The optimiser, "rovalin.exe -k" of the program folder, started maximised in
// the deck folder.
platform::os::ProcessStart OptimizerStart(const QString& deckFolder);

}  // namespace velcor::execution
