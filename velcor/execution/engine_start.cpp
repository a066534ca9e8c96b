#include "velcor/execution/engine_start.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/engine_console_output.h"

namespace velcor::execution {

namespace {

constexpr char kShellProgram[] = "/bin/sh";

const char* const kOldOutputFiles[] = {
    kSteadyStateConsoleFile, kTransientConsoleFile, "Sstate.tab", "Trans.tab",
    "XMLREPORT_SUMMARY.TXT", "XMLREPORT_KEST.TXT", "XMLREPORT_LORN.TXT",
};

QString ProgramFolderText() { return core::AddTrailingBackslash(core::ProgramFolder()); }

std::string Native(const QString& path) { return platform::os::NativePath(path.toStdString()); }

}  // namespace

QString EngineRunFolder(const QString& runDirectory, const QString& userId) {
  if (!runDirectory.isEmpty()) return core::AddTrailingBackslash(runDirectory);
  return DeckFolder(userId);
}

void DeleteEngineOutputFiles(const QString& folder) {
  const QString base = core::AddTrailingBackslash(folder);
  for (const char* name : kOldOutputFiles) platform::os::DeleteFile(Native(base + name));
}

QString EngineCommand::CommandLine() const {
  QString line = prefix + batchFile;
  if (!argument.isEmpty()) line += ' ' + argument;
  return line;
}

platform::os::ProcessStart EngineCommand::ProcessStart(const QString& runFolder) const {
  QString batchPath = batchFile;
  if (!batchFile.contains('/') && !batchFile.contains('\\')) {
    const QString inRunFolder = core::AddTrailingBackslash(runFolder) + batchFile;
    batchPath = core::FileExists(inRunFolder) ? inRunFolder : ProgramFolderText() + batchFile;
  }
  platform::os::ProcessStart start;
  start.workingFolder = Native(runFolder);
  start.hidden = !shown;
  if (prefix.isEmpty()) {
    start.program = Native(batchPath);
  } else {
    start.program = kShellProgram;
    start.arguments.push_back(Native(batchPath));
  }
  if (!argument.isEmpty()) start.arguments.push_back(argument.toStdString());
  return start;
}

EngineCommand BuildEngineCommand(const EngineRunChoice& choice) {
  const QString programFolder = ProgramFolderText();
  EngineCommand command;
  if (!core::FileExists(programFolder + "USE_CMD.OK"))
    command.prefix = choice.debugMode ? "command.com /k " : "command.com /c ";
  const bool qualityAssurance = !choice.runDirectory.isEmpty() && !choice.hasResultWindow;
  QString batch = choice.transient ? "lornw" : "kestw";
  if (qualityAssurance) batch += "qa";
  batch += ".bat";
  if (!choice.runDirectory.isEmpty()) {
    command.batchFile = programFolder + batch;
    command.argument = programFolder;
  } else {
    command.batchFile = batch;
  }
  command.shown = choice.debugMode;
  return command;
}

platform::os::ProcessStart OptimizerStart(const QString& deckFolder) {
  platform::os::ProcessStart start;
  start.program = Native(ProgramFolderText() + "rovalin.exe");
  start.arguments = {"-k"};
  start.workingFolder = Native(deckFolder);
  start.hidden = false;
  return start;
}

}  // namespace velcor::execution
