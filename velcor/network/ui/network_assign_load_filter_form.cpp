/*
 * Builds a modal dialog that asks how load curves are applied: one curve for all networks, or
 * curves matched by name with an optional text to narrow them. The button group uses the enum
 * values as ids, so the checked id is the answer itself. A caller runs ShowModal and then reads
 * Method and FilterText.
 */
#include "velcor/network/ui/network_assign_load_filter_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velcor::network {

TNetworkAssignLoadFilterForm::TNetworkAssignLoadFilterForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Select method to apply load curves"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  auto* groupLayout = new QVBoxLayout(group);
  SameCurveRadio = new QRadioButton(QStringLiteral("Apply same curve for all networks"), group);
  SameNameRadio = new QRadioButton(QStringLiteral("Apply curves to network which have the same name"), group);
  groupLayout->addWidget(SameCurveRadio);
  groupLayout->addWidget(SameNameRadio);
  FilterRadioGroup = new QButtonGroup(this);
  FilterRadioGroup->addButton(SameCurveRadio, kSameCurveForAll);
  FilterRadioGroup->addButton(SameNameRadio, kCurvesBySameName);
  layout->addWidget(group);
  SelectCurvesNameLabel = new QLabel(QStringLiteral("Select curves name that contains the text:"), this);
  FilterTextEdit = new QLineEdit(this);
  layout->addWidget(SelectCurvesNameLabel);
  layout->addWidget(FilterTextEdit);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  OkButton->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);

  SameNameRadio->setChecked(true);
  connect(FilterRadioGroup, &QButtonGroup::idClicked, this, [this] { FilterRadioGroupClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  // Escape or closing the window ends in QDialog's own reject with result 0, so a caller should
  // test for 1 rather than for not 2.
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // The setChecked above emits no idClicked, so this direct call brings the label and the edit in
  // line with the initial choice.
  FilterRadioGroupClick();
}

int TNetworkAssignLoadFilterForm::Method() const { return FilterRadioGroup->checkedId(); }

QString TNetworkAssignLoadFilterForm::FilterText() const { return FilterTextEdit->text(); }

void TNetworkAssignLoadFilterForm::FilterRadioGroupClick() {
  const bool byName = Method() == kCurvesBySameName;
  // Hiding the edit keeps its text, so FilterText can be non-empty while the same curve is chosen;
  // read it together with Method.
  SelectCurvesNameLabel->setVisible(byName);
  FilterTextEdit->setVisible(byName);
}

}  // namespace velcor::network
