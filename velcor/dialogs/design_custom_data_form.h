#pragma once
// The small dialog in which the user types a value that replaces a built-in
// choice: a duct's RHD with its construction type, AM and AN, a pipe
// coating's RHJ, a pipe factor, or the diameters of a duct or pipe. A caller
// chooses the data source, the page and the caption, shows it modally and
// reads the getters after OK; the dialog writes no execution data itself.

#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class TSpecDataForm;

// The navigator's network defaults (items 23 and 24: duct construction code
// and RHD), wired by the navigator.
class NetworkDefaultsSource {
 public:
  virtual ~NetworkDefaultsSource() = default;
  virtual QVariantList NetworkDefaults() = 0;
};
core::WiredService<NetworkDefaultsSource>& NetworkDefaultsService();

class TSpecificCustomDataForm : public QDialog {
  Q_OBJECT

 public:
  enum Page { AlosPage = 0, RhdPage, AmAnPage, RhjPage, PipeFactorPage, DimensionPage };
  enum class Source { Default, GeneralData, NetworkDefaults, GivenDuctData, CableData, LibraryCable };

  explicit TSpecificCustomDataForm(QWidget* owner = nullptr);

  // The specific data dialog whose current design is the default source.
  void SetSpecDataForm(TSpecDataForm* form) { SpecDataForm = form; }

  // Source selection, for the next showing only.
  void SetGeneralDataMode();
  void UseNetworkDefaults();
  void UseGivenDuctData(int code, double rhd);
  void UseCableData(const QVariantList& entry, bool ductFlag);
  void UseLibraryCableDuct(const QString& cableId, const QVariantList& cableRecord);
  Source CurrentSource() const { return DataSource; }
  // The specific data dialog's duct list and its lock list.
  void SetLockSource(const QComboBox& list, const QStringList& locks);

  void ShowDuctConstructionPage() { Notebook->setCurrentIndex(RhdPage); }
  void ShowAmAnPage() { Notebook->setCurrentIndex(AmAnPage); }
  void ShowRhjPage() { Notebook->setCurrentIndex(RhjPage); }
  void ShowPipeFactorPage() { Notebook->setCurrentIndex(PipeFactorPage); }
  void ShowDimensionPage() { Notebook->setCurrentIndex(DimensionPage); }
  void SetCaption(const QString& text);

  double GetRHD() const;
  int GetDuctConstructionCode() const;
  double GetAM() const;
  double GetAN() const;
  double GetRHJ() const;
  double GetPipeFactor() const;
  double GetDuctInsideDiameter() const;
  double GetDuctOutsideDiameter() const;
  double GetOverallDiameter() const;
  double GetConductorDistance() const;

  void FormShow();
  void GeneralEditChange();
  void OkButtonClick();
  void CancelButtonClick();

  QStackedWidget* Notebook;
  QLineEdit* RHDEdit;
  QComboBox* ConstructionTypeComboBox;
  QLineEdit* AMEdit;
  QLineEdit* ANEdit;
  QLineEdit* RHJEdit;
  QLineEdit* PIPFACEdit;
  QLineEdit* InsideDiamEdit;
  QLineEdit* OutsideDiamEdit;
  QLineEdit* OverallDiamEdit;
  QLineEdit* DistanceBetweenCondEdit;
  QLabel* InsideUnitLabel;
  QLabel* OutsideUnitLabel;
  QLabel* OverallLabel;
  QLabel* OverallUnitLabel;
  QLabel* DistanceLabel;
  QLabel* DistanceUnitLabel;
  QLabel* CableDiameterLabel;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  bool IsDuctbankSource() const;
  bool IsDuctLayout() const;
  QVariantList SourceEntry() const;
  execwindow::TExecutionForm* ActiveWindow() const;
  void FillConstructionTypes();
  void SetDuctConstruction(int code, double rhd);
  void SetEditTexts(const QList<QLineEdit*>& edits, const QStringList& texts);
  void SetDimensions(double inside, double outside, double third);
  double CableDiameter() const;
  QLineEdit* ThirdDimensionEdit() const;
  bool ValidateEntries(QLineEdit*& failed);
  bool ValidateDimensions(QLineEdit*& failed);
  bool PageChanged(const QList<QLineEdit*>& edits, bool& invalid) const;

  TSpecDataForm* SpecDataForm = nullptr;
  Source DataSource = Source::Default;
  int GivenCode = 0;
  double GivenRhd = 0;
  QVariantList GivenEntry;
  bool GivenDuctFlag = false;
  QString LibraryCableId;
  QVariantList LibraryRecord;
  QStringList StoredConstructionTypes;
  QStringList HandedLocks;
  QList<QIcon> HandedIcons;
  QStringList HandedTexts;
  int InitialPosition = 0;
  bool Filling = false;
};

}  // namespace velcor::dialogs
