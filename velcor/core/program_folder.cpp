/*
 * Keeps the program folder for the whole process, found from the running executable on first use
 * unless SetProgramFolder has given one before.
 */
#include "velcor/core/program_folder.h"

#include <filesystem>
#include <system_error>

#include "velcor/core/folders.h"
#include "velcor/core/help_contexts.h"

namespace velcor::core {
namespace {

QString programFolder;

QString RunningExecutableFolder() {
  std::error_code error;
  // Linux keeps a link to the running executable here; if it cannot be read, the folder stays
  // empty and the next ProgramFolder call tries again.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return AddTrailingBackslash(QString::fromStdString(executable.parent_path().string()));
}

}  // namespace

QString ProgramFolder() {
  if (programFolder.isEmpty()) programFolder = RunningExecutableFolder();
  return programFolder;
}

void SetProgramFolder(const QString& folder) { programFolder = AddTrailingBackslash(folder); }

QString HelpFile() { return ProgramFolder() + QStringLiteral("VELCOR42.chm"); }

}  // namespace velcor::core
