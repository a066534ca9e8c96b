#pragma once
// The report of a load-curve import: the load's title, the normalising
// current and the portions the import created.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velcor::loads {

class TLoadManager;

class TInputMessageForm : public QDialog {
  Q_OBJECT

 public:
  explicit TInputMessageForm(TLoadManager& manager);
  void FormActivate();

  QLabel* LabelNameOfInput;
  QListWidget* ListBoxMessage;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TLoadManager& manager_;
};

}  // namespace velcor::loads
