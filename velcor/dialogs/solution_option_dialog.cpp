/*
 * Builds a small modal-style choice of three exclusive radio buttons, a transient check box and an
 * Ok button. The button group's ids are the item indexes, so reading and setting the choice go
 * straight through the group. Each show event resets the radio choice through FormShow and leaves
 * the check box alone.
 */
#include "velcor/dialogs/solution_option_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {

TSolutionOptionForm::TSolutionOptionForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SolutionOptionForm"));
  setWindowTitle(QStringLiteral("Solution Option"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  SteadyStateRG = new QGroupBox(QStringLiteral("Steady-State Analysis"), this);
  SteadyStateRG->setObjectName(QStringLiteral("SteadyStateRG"));
  auto* items = new QVBoxLayout(SteadyStateRG);
  SteadyStateItems = new QButtonGroup(this);
  const QString captions[] = {QStringLiteral("Equally loaded"), QStringLiteral("Unequally loaded"),
                              QStringLiteral("Temperature")};
  for (int index = 0; index < 3; ++index) {
    auto* item = new QRadioButton(captions[index], SteadyStateRG);
    items->addWidget(item);
    // The explicit id makes checkedId() return 0, 1 or 2; without it Qt would hand out negative
    // ids.
    SteadyStateItems->addButton(item, index);
  }
  column->addWidget(SteadyStateRG);
  TransientCB = new QCheckBox(QStringLiteral("Transient Analysis"), this);
  TransientCB->setObjectName(QStringLiteral("TransientCB"));
  column->addWidget(TransientCB);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  OkButton->setDefault(true);
  column->addLayout(bottom);
  connect(OkButton, &QPushButton::clicked, this, &TSolutionOptionForm::OkButtonClick);
  // Has to come after the loop, since it looks the button up in the group. From here on one item
  // is checked.
  SetSteadyStateItemIndex(0);
}

void TSolutionOptionForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

int TSolutionOptionForm::SteadyStateItemIndex() const { return SteadyStateItems->checkedId(); }

// The index must be 0, 1 or 2: button() returns null for an unknown id, and the result is used
// unchecked.
void TSolutionOptionForm::SetSteadyStateItemIndex(int index) { SteadyStateItems->button(index)->setChecked(true); }

}  // namespace velcor::dialogs
