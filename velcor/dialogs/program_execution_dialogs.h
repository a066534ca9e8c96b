/*
 * Declares the object that answers the execution window's dialog requests and the helper that
 * answers the general data dialog's own requests. The helper owns nothing: it reaches the shared
 * dialogs through a reference to the main object, which holds it as a member, so the two live and
 * die together. The accessors returning a reference build their dialog on demand, and the other
 * methods go through them. The main object must outlive every use of the services it is wired to.
 */
#pragma once
// The program's data dialogs behind the execution window's dialogs service:
// wired for as long as this object lives. Each dialog is made once, at its
// first use, and lives until this object goes.

#include <memory>

#include "velcor/dialogs/general_data_neighbours.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/label_editor_window.h"

namespace velcor::dialogs {

// Forward declarations are enough for the unique_ptr members below, as long as the constructor and
// destructor are defined where these types are complete. Moving either into this header would need
// the full dialog headers.
class TGendataForm;
class TSetUpInstallationForm;
class TSolutionOptionForm;
class TSpecDataForm;
class TSpecificCustomDataForm;

class ProgramExecutionDialogs;

// What the general data dialog opens beside itself: the custom data dialog
// for the user-supplied duct construction and the duct dimensions, the
// window's cables-in-air dialog and the solar radiation calculator.
class ProgramGeneralDataNeighbours : public GeneralDataNeighbourStandIns {
 public:
  // Only stores the reference. It runs while the owner is still being constructed, so it must not
  // call into dialogs.
  explicit ProgramGeneralDataNeighbours(ProgramExecutionDialogs& dialogs) : dialogs_(dialogs) {}
  bool EditUserDuctConstruction(int& code, double& rhd) override;
  bool EditDuctDimensions(double& inside, double& outside) override;
  void EnsureCablesInAirForm(execwindow::TExecutionForm& form) override;
  QPixmap InAirArrangementPicture(execwindow::TExecutionForm& form, int code) override;
  void SetRiserPoleMode(execwindow::TExecutionForm& form, bool riserPoles) override;
  bool ChooseInAirArrangement(execwindow::TExecutionForm& form, QPixmap& picture) override;
  bool ComputeSolarRadiation(QString& intensity) override;

 private:
  ProgramExecutionDialogs& dialogs_;
};

class ProgramExecutionDialogs : public execwindow::ExecutionWindowDialogs, public execwindow::LabelEditorWindow {
 public:
  ProgramExecutionDialogs();
  ~ProgramExecutionDialogs() override;
  // Copying is barred because the services hold this object's address and that of generalData_,
  // and the dialogs have a single owner.
  ProgramExecutionDialogs(const ProgramExecutionDialogs&) = delete;
  ProgramExecutionDialogs& operator=(const ProgramExecutionDialogs&) = delete;

  bool ShowGeneralData(execwindow::TExecutionForm& form, const execwindow::GeneralDataRequest& request) override;
  TGendataForm& GendataForm();
  // False also when the general data dialog has not been made yet.
  bool WasDifferentDuctSizesCleared() override;
  bool ShowHeatSource(execwindow::TExecutionForm& form) override;
  void ShowSolutionOptions() override;
  int SolutionSteadyStateChoice() override;
  bool SolutionTransientChoice() override;
  void ClearSolutionTransientChoice() override;
  bool AskExecutionTitles(QWidget* owner, execwindow::ExecutionTitleUse use,
                          execwindow::ExecutionTitleFields& fields) override;
  bool ShowSetUpInstallation(execwindow::TExecutionForm& window, SetUpMode mode, int listedCount, int installedCount,
                             bool& cablesCreated) override;
  // Answers from the set-up dialog's state without opening it.
  void GetInAirRowsAndColumns(execwindow::TExecutionForm& window, int& rows, int& columns) override;
  void SelectInAirArrangement(execwindow::TExecutionForm& window, int code) override;

  TSolutionOptionForm& SolutionOptionForm();
  TSetUpInstallationForm& SetUpInstallationForm();
  void ShowSpecificData(execwindow::TExecutionForm& form) override;
  void ShowIncompleteSpecificData(execwindow::TExecutionForm& form) override;
  // Searches without showing a dialog and passes on the result of the dialog's own search.
  int FindIncompleteSpecificData(execwindow::TExecutionForm& form) override;
  void LoadCableSpecificData(execwindow::TExecutionForm& form, QVariantList& specificData, int index,
                             const QString& layoutLetter) override;
  bool EditCableDuctDimensions(execwindow::TExecutionForm& form, const QVariantList& entry, double& inside,
                               double& outside) override;

  // Making this one also makes the custom data dialog, since it is constructed on it; the reverse
  // does not hold.
  TSpecDataForm& SpecDataForm();
  TSpecificCustomDataForm& SpecificCustomDataForm();

  // The small dialogs, each made for one question (program_execution_small_dialogs.cpp).
  bool ChangeDuctFillPercentage(execwindow::TExecutionForm& form) override;
  // Choice is set only when the result is true.
  bool AskSaveChoice(bool libraryWriteRefused, int& choice) override;
  bool ShowSensitivityData(execwindow::TExecutionForm& form) override;
  bool ShowSimulationParameters(execwindow::TExecutionForm& form, bool transient) override;
  bool EditLabel(execwindow::TExecutionForm& form, const QVariantList& label,
                 execwindow::LabelEditorChoice& choice) override;

 private:
  std::unique_ptr<TGendataForm> gendataForm_;
  // Wired by address in the constructor, so it has to be a member with the lifetime of the whole
  // object.
  ProgramGeneralDataNeighbours generalData_{*this};
  std::unique_ptr<TSolutionOptionForm> solutionOptions_;
  std::unique_ptr<TSetUpInstallationForm> setUp_;
  // Declared before specData_ on purpose to keep: members are destroyed in reverse order, so the
  // specific data dialog goes before the custom data dialog it was constructed on.
  std::unique_ptr<TSpecificCustomDataForm> customData_;
  std::unique_ptr<TSpecDataForm> specData_;
};

}  // namespace velcor::dialogs
