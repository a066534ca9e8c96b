#pragma once
// What an execution window needs of the program around it: the study tables
// it loads from, the logon (user, shared mode, the user's level for the
// study table), the main window's historical-load choice
// and the choices of the dialog shown before a new execution. The program
// wires its owners at start; a window used before that throws
// ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::execution {
class ExecutionTables;
}

namespace velcor::tables {
class TDBBaseEngine;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::execwindow {

class ExecutionWindowNeighbours {
 public:
  virtual ~ExecutionWindowNeighbours() = default;
  // The study tables of the current engine, as the main window positions them.
  virtual execution::ExecutionTables& StudyTables() = 0;
  // The study table's current record number (xBase), after the loader's locate.
  virtual int StudyRecordNumber() = 0;
  virtual bool SharedDatabaseMode() = 0;
  // Whether opening a stored network section takes its record lock: in
  // shared mode, and in the program on the server engine, whose sections
  // every user shares.
  virtual bool LocksNetworkSections() { return SharedDatabaseMode(); }
  virtual QString DataFolder() = 0;
  virtual QString CurrentUserId() = 0;
  // The logged-on user's level for a database name of the rights string:
  // -1 when the name is absent (or nobody is logged on), 0 read only, 1 write.
  virtual int AccessRightOfDatabase(const QString& databaseName) = 0;
  virtual bool IsPexalSystemSelected() = 0;
  // The solution-options dialog shown before a new execution: the steady-state
  // item (0 equally loaded, 1 unequally loaded, else temperature) and the transient box.
  virtual int SolutionSteadyStateChoice() = 0;
  virtual bool SolutionTransientChoice() = 0;

  // What a save writes through: the current engine's table objects and the
  // main window's locates that position them.
  virtual tables::TDBBaseEngine& StudyEngine() = 0;
  virtual tables::TRecordLocation& StudyLocation() = 0;
  // The save-options dialog: false when cancelled, else the chosen item.
  virtual bool AskSaveOption(int& option) = 0;
  // The new-execution dialog of Save As, given the proposed values; false
  // when cancelled.
  using NewExecutionAnswers = ExecutionTitleFields;
  virtual bool AskNewExecution(NewExecutionAnswers& answers) = 0;
  // The first execution number above the study's last one that has no row.
  virtual int NextFreeExecutionNumber(const QString& studyId) = 0;
  // Gives the study its new title in all its open windows and the main window.
  virtual void RenameOpenStudy(const QString& studyId, const QString& newTitle) = 0;
  // A shared xBase folder whose study table another user changed since this
  // program last looked: that change is taken as seen and the study tables
  // are reopened on the same record. False, with nothing done, otherwise.
  virtual bool ReopenStudyTablesChangedByOthers() = 0;
  // Closes and opens the study tables again; opening tells the other users
  // of a study table marked changed.
  virtual void ReopenStudyTables() = 0;
  // Closes the cable library and opens it again; opening tells the other
  // users of a library marked changed. The study tables stay open.
  virtual void ReopenCableLibrary() = 0;
};

core::WiredService<ExecutionWindowNeighbours>& ExecutionWindowNeighboursService();

// True when a user whose cable library level is `level` (-1 absent from the
// rights, 0 read only, 1 write) may not write the library of a shared
// folder: under a logon an absent right gives none.
bool IsCableLibraryWriteRefused(bool sharedDatabase, int level, bool loggedOn);

}  // namespace velcor::execwindow
