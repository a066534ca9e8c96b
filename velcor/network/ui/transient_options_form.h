#pragma once
// The transient options of a network solve: option 1 (the rating reached
// after a time) and option 6 (temperatures over a range of times). The
// server's solver offers only these two, so the tabs and boxes of options 2
// to 5 stay hidden. The opener fills it, shows it and reads it back.

#include <QDialog>
#include <QString>
#include <array>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velcor::network {

class TTransientOptionsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTransientOptionsForm(QWidget* parent = nullptr);

  bool GetOption1Checked() const;
  void SetOption1Checked(bool checked);
  int GetOption1ComponentType() const;
  void SetOption1ComponentType(int type);
  double GetOption1TimeRequired() const;
  void SetOption1TimeRequired(double hours);
  bool GetOption6Checked() const;
  void SetOption6Checked(bool checked);
  int GetOption6ComponentType() const;
  void SetOption6ComponentType(int type);
  double GetOption6RangeTimeFrom() const;
  void SetOption6RangeTimeFrom(double hours);
  double GetOption6RangeTimeTo() const;
  void SetOption6RangeTimeTo(double hours);
  double GetOption6ResolutionHours() const;
  void SetOption6ResolutionHours(double hours);

  void FormShow();
  void SelectAllButtonClick();
  void OptionCheckBoxClick(int option);
  void EditChange();
  void ApplyButtonClick();
  void CancelButtonClick();
  void ShowFirstOptionPage();
  bool ValidateOptions();
  // The character a key enters in an edit holding `text`, or a null
  // character when the key is refused; ',' enters '.'.
  static QChar IsKeyAllowed(const QString& text, QChar key, bool wholeTextSelected, bool integerEdit);
  // "Component Type": conductor, sheath, armour, exterior (ids 0 to 3),
  // the first checked; added to `layout`.
  static QButtonGroup* AddComponentTypeGroup(QWidget* parent, QBoxLayout* layout);

  QTabWidget* PageControl1 = nullptr;
  std::array<QCheckBox*, 6> OptionCheckBoxes{};  // options 1 to 6
  QCheckBox* SolveAmpacityGivenTimeTempCB = nullptr;
  QCheckBox* TempAsFunctionTimeCB = nullptr;
  QButtonGroup* ScaleSolveCompoRadioGroup = nullptr;
  QButtonGroup* TempTimeCompoRadioGroup = nullptr;
  QLineEdit* ScaleSolveTimeReqEdit = nullptr;
  QLineEdit* TempTimeRangt1Edit = nullptr;
  QLineEdit* TempTimeRangt2Edit = nullptr;
  QLineEdit* TempTimeRest1Edit = nullptr;
  QPushButton* SelectAllButton = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 public:
  // The close box is a "&Cancel".
  void reject() override { CancelButtonClick(); }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* AddEdit(QFormLayout* form, const QString& label);
  static double EditValue(const QLineEdit* edit);
  bool CheckEdit(int page, QLineEdit* edit, double minimum, double maximum);

  bool edited_ = false;
  bool showing_ = false;
};

}  // namespace velcor::network
