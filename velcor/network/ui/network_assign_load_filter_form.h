#pragma once
// Asked when load curves are applied to a branch of the network tree: the
// same curve for every network, or for each network the curve whose entry
// holds its name, optionally narrowed by a text.

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velcor::network {

class TNetworkAssignLoadFilterForm : public QDialog {
  Q_OBJECT
 public:
  enum Method { kSameCurveForAll = 0, kCurvesBySameName = 1 };

  explicit TNetworkAssignLoadFilterForm(QWidget* parent = nullptr);
  // 1 "&Ok", 2 "&Cancel".
  int ShowModal() { return exec(); }
  int Method() const;
  QString FilterText() const;

  void FilterRadioGroupClick();
  void OkButtonClick() { done(1); }
  void CancelButtonClick() { done(2); }

  QButtonGroup* FilterRadioGroup = nullptr;
  QRadioButton* SameCurveRadio = nullptr;
  QRadioButton* SameNameRadio = nullptr;
  QLabel* SelectCurvesNameLabel = nullptr;
  QLineEdit* FilterTextEdit = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
};

}  // namespace velcor::network
