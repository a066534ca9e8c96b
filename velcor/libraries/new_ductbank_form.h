#pragma once
// The small dialog that asks for the name of a duct bank about to join the
// library, and refuses a name the library holds (also one marked deleted).

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velcor::libraries {

// DUCTBANK is at most 20 characters, blank-padded in the name index.
inline constexpr int kDuctbankNameWidth = 20;

// True when the library holds the name (rows marked deleted included); the
// library's current row moves.
bool IsDuctbankNameTaken(const QString& name);

class TNewDuctbankForm : public QDialog {
  Q_OBJECT

 public:
  explicit TNewDuctbankForm(QWidget* owner = nullptr);

  // The name as entered: upper case, not trimmed.
  QString GetDuctbankName() const { return IDDuctbankEdit->text(); }

  void FormShow();
  void IDDuctbankEditChange();
  // Closes with OK when the name is free; otherwise says so and stays open.
  void OkButtonClick();
  bool CheckUniqueName();

  QLabel* DuctbankIdentificationLabel;
  QLineEdit* IDDuctbankEdit;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velcor::libraries
