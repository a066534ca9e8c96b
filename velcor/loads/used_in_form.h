#pragma once
// Which loads and heat sources use the shape that is the shape table's
// current row.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velcor::loads {

class TUsedInForm : public QDialog {
  Q_OBJECT

 public:
  explicit TUsedInForm(QWidget* owner = nullptr);
  void FormActivate();

  QLabel* TitleLabel;
  QListWidget* ListBoxUse;
  QPushButton* CloseButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velcor::loads
