#pragma once
// The dynamic-rating solve dialog: the simulation method and the event's
// settings, filled by the caller from the event settings and read back
// after "&Solve". Its layout follows the method: the extended-time group
// carries the thermal history span (a day count) whose hidden range the
// job sends; the final group the reverse-ampacity and transient ranges.

#include <QDialog>
#include <QString>
#include <functional>

#include "velcor/dialogs/general_data_range_checks.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velcor::network {

class TTavoroPrototypeSolveForm : public QDialog, private dialogs::GeneralDataRangeChecks {
  Q_OBJECT
 public:
  static constexpr int kSolveResult = 1;
  static constexpr int kCancelResult = 2;

  // The two server questions asked on showing and on "&Solve".
  TTavoroPrototypeSolveForm(std::function<bool()> isPostmortemDatabase, std::function<bool()> isMaintenanceInProgress,
                            QWidget* parent = nullptr);

  // 999 to 1003.
  void SetSimulationMethod(int code);
  int GetSimulationMethod() const;
  void SetSolveForEvent(int value);
  int GetSolveForEvent() const;
  void SetPostMortem(int value);
  int GetPostMortem() const;
  void SetAmbient(double value);
  double GetAmbient() const;
  void SetNativeSoil(double value);
  double GetNativeSoil() const;
  void SetPnfFactor(double value);
  double GetPnfFactor() const;
  void SetExtendedComponentType(int type);
  int GetExtendedComponentType() const;
  void SetTavoroComponentType(int type);
  int GetTavoroComponentType() const;
  void SetEventTime(const QString& text);
  QString GetEventTime() const;
  int GetEventTimeIndex() const;
  void SetExtendedRangeTimeFrom(double hours);
  double GetExtendedRangeTimeFrom() const;
  void SetExtendedRangeTimeTo(double hours);
  double GetExtendedRangeTimeTo() const;
  void SetExtendedResolutionHours(double hours);
  double GetExtendedResolutionHours() const;
  void SetTavoroRangeTimeFrom(double hours);
  double GetTavoroRangeTimeFrom() const;
  void SetTavoroRangeTimeTo(double hours);
  double GetTavoroRangeTimeTo() const;
  void SetTavoroResolutionHours(double hours);
  double GetTavoroResolutionHours() const;

  void FormShow();
  void TavoroPrototypeSimulationMethodRGClick();
  void SolveThermalHistoryRBClick();
  void SolveEventRBClick();
  void ExtendedHistoryTotDayEditChange();
  void OkButtonClick();
  void CancelButtonClick();
  bool ValidateInput();

  QLineEdit* TavoroAmbientEdit = nullptr;
  QLineEdit* TavoroNativeSoilEdit = nullptr;
  QGroupBox* TavoroPrototypeSimulationMethodBox = nullptr;
  QButtonGroup* TavoroPrototypeSimulationMethodRG = nullptr;
  QLabel* TimeOfEventLabel = nullptr;
  QComboBox* TimeOfEventCB = nullptr;
  QRadioButton* SolveThermalHistoryRB = nullptr;
  QRadioButton* SolveEventRB = nullptr;
  QLabel* PNFLabel = nullptr;
  QLineEdit* PNFEdit = nullptr;
  QGroupBox* ExtendedTimeGB = nullptr;
  QButtonGroup* ExtendedTempTimeCompoRadioGroup = nullptr;
  QLineEdit* ExtendedHistoryTotDayEdit = nullptr;
  QLineEdit* ExtendedTempTimeRangt1Edit = nullptr;
  QLineEdit* ExtendedTempTimeRangt2Edit = nullptr;
  QLineEdit* ExtendedTempTimeRest1Edit = nullptr;
  QGroupBox* TavoroFinalGB = nullptr;
  QButtonGroup* TavoroTempTimeCompoRadioGroup = nullptr;
  QLineEdit* TavoroTempTimeRangt1Edit = nullptr;
  QLineEdit* TavoroTempTimeRangt2Edit = nullptr;
  QLineEdit* TavoroTempTimeRest1Edit = nullptr;
  QCheckBox* SimulatePostMortemCB = nullptr;
  QCheckBox* MinimizeApplicationCB = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // The close box is a "&Cancel".
  void reject() override { CancelButtonClick(); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* NewEdit(bool integer = false);
  bool CheckTimeEdits(QLineEdit* from, QLineEdit* to, QLineEdit* resolution);
  // The field as its label names it, after the caption of its group.
  QString FieldName(const QWidget* field) const;
  // Shows `message` (none: the check has shown its own) naming the field
  // unless `named` says it names it already, focuses the field, answers false.
  bool Refuse(QWidget* field, const QString& message, bool named = false);
  // Runs a shared range check whose message names the field.
  bool CheckNamed(QWidget* field, const std::function<bool()>& check);

  std::function<bool()> isPostmortemDatabase_;
  std::function<bool()> isMaintenanceInProgress_;
};

}  // namespace velcor::network
