#pragma once
// How an execution is saved: as is, with its cable designs refreshed from the
// cable library, or with them written into it. The third choice is refused
// to a user who may not write the library.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace velcor::dialogs {

class TSaveExecForm : public QDialog {
  Q_OBJECT

 public:
  enum Choice { SaveAsIs = 0, UpdateFromLibrary = 1, UpdateToLibrary = 2 };

  explicit TSaveExecForm(QWidget* owner = nullptr);

  void SetLibraryWriteRefused(bool refused) { libraryWriteRefused_ = refused; }
  int ItemIndex() const;
  void SetItemIndex(int index);

  void FormShow();
  void OkButtonClick();
  void CancelButtonClick() { reject(); }

  QGroupBox* RadioGroup;
  QButtonGroup* RadioItems;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool libraryWriteRefused_ = false;
};

}  // namespace velcor::dialogs
