#pragma once
// The data dialogs an execution window opens (general installation data,
// heat source, specific data, set-up, titles, ...). They live in the dialogs
// module above this one, whose owner wires them at start; a window used
// before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

class QWidget;

namespace velcor::execwindow {

class TExecutionForm;

// What an installation-type command asks of the general data dialog.
struct GeneralDataRequest {
  int InstallationType = 1;  // 1 duct bank .. 6 cables in air, 7 multiple layers
  bool LayerEdit = false;    // a duct-bank or backfill layer of a multiple-layer installation
  int FocusField = 1;        // 1 ambient, 2 native soil, 3 height, 4 layer name
  bool QuickEdit = false;    // opened from the ambient or native-soil text of the drawing
};

// The fields of the study and execution title dialog for one execution,
// filled by the window and read back after OK.
struct ExecutionTitleFields {
  QString studyId;
  QString studyTitle;
  QString executionTitle;
  QString executionDate;
  QString comments;  // lines separated by CR LF
  int executionNumber = 0;
};

enum class ExecutionTitleUse {
  NewExecution,  // Save As: "New execution...", the study ID locked, a title of its own required
  ChangeTitles,  // the title command: the study ID locked
};

class ExecutionWindowDialogs {
 public:
  virtual ~ExecutionWindowDialogs() = default;

  // The general installation data dialog, prepared for the request; true on
  // OK, the window's record then written.
  virtual bool ShowGeneralData(TExecutionForm& form, const GeneralDataRequest& request) = 0;
  // The last showing's OK cleared "different duct sizes" of a non-standard duct bank.
  virtual bool WasDifferentDuctSizesCleared() = 0;
  // The external heat source dialog; false when cancelled, else the
  // window's record written and marked modified.
  virtual bool ShowHeatSource(TExecutionForm& form) = 0;

  // The solution options of a new study's first execution: shown by the
  // navigator before the window is made, read when the window builds the new
  // record (steady-state item 0 equally loaded, 1 unequally loaded, 2
  // temperature); a type switch that starts the installation over unticks
  // the transient box.
  virtual void ShowSolutionOptions() = 0;
  virtual int SolutionSteadyStateChoice() = 0;
  virtual bool SolutionTransientChoice() = 0;
  virtual void ClearSolutionTransientChoice() = 0;

  // The study and execution title dialog over one execution's fields; false
  // when cancelled.
  virtual bool AskExecutionTitles(QWidget* owner, ExecutionTitleUse use, ExecutionTitleFields& fields) = 0;

  // The installation set-up dialog on `window`: a new set-up, or cables
  // added to the `listedCount` lines of the installation data window with
  // `installedCount` cables installed. False when cancelled; on OK
  // `cablesCreated` says whether new cable rows await their designs.
  enum class SetUpMode { NewSetUp, AddCables };
  virtual bool ShowSetUpInstallation(TExecutionForm& window, SetUpMode mode, int listedCount, int installedCount,
                                     bool& cablesCreated) = 0;
  // The rows and columns of cables in air that the window's arrangement suggests.
  virtual void GetInAirRowsAndColumns(TExecutionForm& window, int& rows, int& columns) = 0;
  // The window's cables-in-air dialog, made if needed, with arrangement
  // `code` chosen; nothing for a code that is no arrangement.
  virtual void SelectInAirArrangement(TExecutionForm& window, int code) = 0;
  // The specific installation data dialog on the window's designs, starting
  // on the design of a selected cable.
  virtual void ShowSpecificData(TExecutionForm& form) = 0;
  // The same dialog starting on the first design with a missing entry.
  virtual void ShowIncompleteSpecificData(TExecutionForm& form) = 0;
  // The first design of the window with a missing specific entry, as that
  // dialog finds it over copies of the window's data; -1 when none.
  virtual int FindIncompleteSpecificData(TExecutionForm& form) = 0;
  // That dialog's touching rule on entry `index` of `specificData`.
  virtual void LoadCableSpecificData(TExecutionForm& form, QVariantList& specificData, int index,
                                     const QString& layoutLetter) = 0;
  // The custom specific data dialog on the duct dimensions of a design's
  // SpecificData `entry`; false when cancelled, else the inside and outside
  // diameters chosen (metres).
  virtual bool EditCableDuctDimensions(TExecutionForm& form, const QVariantList& entry, double& inside,
                                       double& outside) = 0;
  // The duct fill dialog over the stored percentage, storing the new one;
  // true when it changed.
  virtual bool ChangeDuctFillPercentage(TExecutionForm& form) = 0;
  // The save-choice dialog: false when cancelled, else 0 as is, 1 updated
  // from the cable library, 2 written into it (refused while
  // `libraryWriteRefused`).
  virtual bool AskSaveChoice(bool libraryWriteRefused, int& choice) = 0;
  // The sensitivity analysis dialog on the window's peak-rating range; true
  // when it was stored.
  virtual bool ShowSensitivityData(TExecutionForm& form) = 0;
  // The simulation parameters of the steady-state or transient engine; true
  // when they were stored into the window's record.
  virtual bool ShowSimulationParameters(TExecutionForm& form, bool transient) = 0;
};

core::WiredService<ExecutionWindowDialogs>& ExecutionWindowDialogsService();

}  // namespace velcor::execwindow
