#pragma once
// What the study commands of the navigator need beyond its neighbours: the
// new-study and new-execution dialog, the solution-options dialog, and the
// main window's side of execution windows (creating them in its frame,
// registering them, minimising other studies' windows, its study list, the
// study tables' reopening). The program wires its owners at start; a command
// used before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

class QComboBox;
class QTreeWidgetItem;
class QLabel;

namespace velcor::execwindow {
class TExecutionForm;
struct TExecutionFormArguments;
}  // namespace velcor::execwindow

namespace velcor::navigator {

// The fields of the new-study and new-execution dialog, prefilled by the
// caller and read back after OK.
struct TNewStudyExecAnswers {
  QString StudyId;
  QString StudyTitle;
  QString ExecutionTitle;
  QString ExecutionDate;
  QString Comments;
  int ExecutionNumber = 1;
  // Historical-load mode: the what-if box is offered, and was checked.
  bool WhatIfOffered = false;
  bool WhatIf = false;
};

enum class NewStudyExecMode {
  NewStudy,       // every field
  TemplateStudy,  // study id and title only
  NewExecution,   // study id and title locked, a changed execution title required
  StudyIdOnly,    // a new id for an appended study whose id is taken; the rest shown locked
};

class StudyCommandNeighbours {
 public:
  virtual ~StudyCommandNeighbours() = default;
  // The dialog in `mode`; false when it was not closed with OK.
  virtual bool AskNewStudyExec(NewStudyExecMode mode, TNewStudyExecAnswers& answers) = 0;
  // The solution options of a new study's first execution, shown modally.
  virtual void AskSolutionOptions() = 0;
  // A new execution window; `temporary` for the windows of a copy, which are
  // never shown and are freed by the caller.
  virtual execwindow::TExecutionForm* CreateExecutionWindow(const execwindow::TExecutionFormArguments& arguments,
                                                            bool temporary) = 0;
  // Shows a window in the main window's frame, maximised or placed as the
  // main window arranges several.
  virtual void ShowExecutionWindow(execwindow::TExecutionForm& window, bool maximised) = 0;
  virtual void RegisterExecutionWindow(execwindow::TExecutionForm& window) = 0;
  // Frees a window without asking to save it.
  virtual void FreeExecutionWindow(execwindow::TExecutionForm& window) = 0;
  virtual void MinimizeOtherStudyWindows(const QString& studyTitle) = 0;
  virtual void HideNavigator() = 0;
  virtual void ReopenStudyTables() = 0;
  // The main window's list of open studies and its study label.
  virtual QComboBox* StudyComboBox() = 0;
  virtual QLabel* StudyLabel() = 0;
};

core::WiredService<StudyCommandNeighbours>& StudyCommandNeighboursService();

struct TStudyExecRec;
// The arguments of a window over the stored execution of `node`'s record,
// shown under `studyTitle`.
execwindow::TExecutionFormArguments StoredExecutionArguments(QTreeWidgetItem* node, const QString& studyTitle);

}  // namespace velcor::navigator
