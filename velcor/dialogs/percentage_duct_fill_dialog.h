#pragma once
// The percentage of a duct's inside diameter that a cable bundle may fill,
// stepped from 0 to 100 and never typed; on the server only an administrator
// may change it.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velcor::dialogs {

class TPercentageDuctFillForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPercentageDuctFillForm(QWidget* owner = nullptr);

  void SetPercentage(int percentage);
  int GetPercentage() const;
  // With the server backend OK is refused unless the user is an administrator.
  void SetServerBackend(bool server, bool administrator);
  void OkButtonClick();

  QLineEdit* PctDuctFillEdit;
  QSpinBox* UpDown1;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 private:
  bool server_ = false;
  bool administrator_ = false;
};

// Where the percentage is kept (the settings row of the current database).
class DuctFillSetting {
 public:
  virtual ~DuctFillSetting() = default;
  virtual int StoredPercentage() = 0;
  virtual void StorePercentage(int percentage) = 0;
  virtual bool IsServerBackend() = 0;
  virtual bool IsAdministrator() = 0;
};

// Shows the dialog on the stored percentage and stores the new one on OK;
// true when it changed.
bool ChangeDuctFillPercentage(QWidget* owner, DuctFillSetting& setting);

}  // namespace velcor::dialogs
