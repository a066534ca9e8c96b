/*
 * Lets the user type one real number and accepts only after OkButtonClick has read it and checked
 * its range. Each showing runs through showEvent to FormShow, and the key filter's two callbacks
 * lead to the same handlers as the two buttons. The dialog keeps no number of its own, so a caller
 * takes it from the text of ScaleFactorEdit after acceptance.
 */
#include "velcor/dialogs/scaling_factor_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {

TScalingFactorForm::TScalingFactorForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ScalingFactorForm"));
  setWindowTitle(QStringLiteral("Scaling factor"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Scaling factor:"), this));
  ScaleFactorEdit = new QLineEdit(this);
  ScaleFactorEdit->setObjectName(QStringLiteral("ScaleFactorEdit"));
  row->addWidget(ScaleFactorEdit);
  column->addLayout(row);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);
  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  keys->Install(ScaleFactorEdit);
  connect(OkButton, &QPushButton::clicked, this, &TScalingFactorForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TScalingFactorForm::CancelButtonClick);
}

void TScalingFactorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TScalingFactorForm::FormShow() { ScaleFactorEdit->setFocus(); }

void TScalingFactorForm::OkButtonClick() {
  double value = 0.0;
  if (!core::ReadEditNumber(*ScaleFactorEdit, value)) return;
  // Both failing paths return before accept, so 100 or 0.005 keeps the dialog open; here the focus
  // also goes back to the edit.
  if (!core::CheckFloatRange(QStringLiteral(" "), value, 0.01, 99.99)) {
    ScaleFactorEdit->setFocus();
    return;
  }
  accept();
}

}  // namespace velcor::dialogs
