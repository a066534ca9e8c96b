/*
 * Lets the user choose what the optimiser looks for and stores the choice in the execution
 * window's GeneralData. Each show event reloads the controls from that record, first the circuit
 * list, then the checked type, then the visibility of the circuit controls. The radio buttons, the
 * texts and the stored type are tied together by position: a button's id is its index in
 * TypeTexts, and the stored type is that id plus kFirstType. The record is written only once
 * OKButtonClick has passed its checks, so leaving through Cancel changes nothing in it.
 */
#include "velcor/execwindow/ductbank_optimizer_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/texts/optimizer_run_bound.h"

namespace velcor::execwindow {

namespace {

// Stored type of the first radio button; type 12, for example, is button id 2.
constexpr int kFirstType = 10;

// The order is part of the record format, as the position gives the stored type. Ids above 1 are
// treated elsewhere as the types that need a circuit, so a text inserted before them would shift
// both meanings.
const QStringList& TypeTexts() {
  static const QStringList texts{
      QStringLiteral("Find configuration for LOWEST OVERALL ampacity"),
      QStringLiteral("Find configuration for HIGHEST OVERALL ampacity"),
      QStringLiteral("Find configuration for LOWEST OVERALL ampacity for SPECIFIC circuit"),
      QStringLiteral("Find configuration for HIGHEST OVERALL ampacity for SPECIFIC circuit"),
  };
  return texts;
}

}  // namespace

// QList::value yields an empty string outside the list, so type 9 (index -1) and type 14 (index 4)
// both give no text.
QString TDuctbankOptimizerForm::TypeText(int type) { return TypeTexts().value(type - kFirstType); }

TDuctbankOptimizerForm::TDuctbankOptimizerForm(TExecutionForm& window, const QString& okCaption, QWidget* parent)
    : QDialog(parent), window_(window) {
  setObjectName(QStringLiteral("DuctbankOptimizerForm"));
  setWindowTitle(QStringLiteral("Ductbank Optimizer "));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  ConfigurationRG = new QGroupBox(QStringLiteral("Type of calculations"), this);
  ConfigurationRG->setObjectName(QStringLiteral("ConfigurationRG"));
  auto* items = new QVBoxLayout(ConfigurationRG);
  ConfigurationButtons = new QButtonGroup(this);
  for (int i = 0; i < TypeTexts().size(); ++i) {
    auto* item = new QRadioButton(TypeTexts().at(i), ConfigurationRG);
    // The explicit id keeps button and text index equal; without it QButtonGroup would hand out
    // negative ids of its own.
    ConfigurationButtons->addButton(item, i);
    items->addWidget(item);
  }
  layout->addWidget(ConfigurationRG);
  auto* circuit = new QHBoxLayout;
  SelectCircuitumberLabel = new QLabel(QStringLiteral("Select circuit number:"), this);
  SelectCircuitNumberCB = new QComboBox(this);
  SelectCircuitNumberCB->setObjectName(QStringLiteral("SelectCircuitNumberCB"));
  circuit->addWidget(SelectCircuitumberLabel);
  circuit->addWidget(SelectCircuitNumberCB);
  layout->addLayout(circuit);
  // What a run may write, before it is started.
  auto* bound = new QLabel(texts::OptimizerRunBoundText(), this);
  bound->setObjectName(QStringLiteral("RunBoundLabel"));
  bound->setWordWrap(true);
  layout->addWidget(bound);
  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton(okCaption, this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  // idClicked comes from clicks and not from setChecked, which is why FormShow calls
  // ConfigurationRGClick itself.
  connect(ConfigurationButtons, &QButtonGroup::idClicked, this, [this] { ConfigurationRGClick(); });
  connect(OKButton, &QPushButton::clicked, this, &TDuctbankOptimizerForm::OKButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog shown again starts from the stored values, not from choices left behind by an earlier
// Cancel.
void TDuctbankOptimizerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TDuctbankOptimizerForm::FillCircuitNumbers() {
  QStringList circuits;
  window_.GetCircuitNumbers(circuits);
  SelectCircuitNumberCB->clear();
  SelectCircuitNumberCB->addItems(circuits);
  // A stored circuit that is not in the list gives index -1 and leaves the box without a
  // selection, the state OKButtonClick tests for.
  SelectCircuitNumberCB->setCurrentIndex(
      static_cast<int>(circuits.indexOf(QString::number(Read(window_.GeneralData, general::OptiCircNo)))));
}

void TDuctbankOptimizerForm::FormShow() {
  FillCircuitNumbers();
  const int index = Read(window_.GeneralData, general::OptiCalc) - kFirstType;
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
  // states are set. With a stored type outside 10 to 13 no button stays checked and checkedId is
  // -1.
  ConfigurationButtons->setExclusive(false);
  for (QAbstractButton* b : ConfigurationButtons->buttons()) b->setChecked(ConfigurationButtons->id(b) == index);
  ConfigurationButtons->setExclusive(true);
  ConfigurationRGClick();
}

void TDuctbankOptimizerForm::ConfigurationRGClick() {
  // The id -1 of an empty choice hides the circuit controls too.
  const bool specific = ConfigurationButtons->checkedId() > 1;
  SelectCircuitumberLabel->setVisible(specific);
  SelectCircuitNumberCB->setVisible(specific);
}

void TDuctbankOptimizerForm::OKButtonClick() {
  const int index = ConfigurationButtons->checkedId();
  if (index < 0) return;  // nothing to look for yet
  const bool specific = index > 1;
  if (specific && SelectCircuitNumberCB->currentIndex() < 0) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Select a circuit number please!"));
    SelectCircuitNumberCB->setFocus();
    return;
  }
  // For the overall types an empty box is allowed and stored as circuit 0.
  const int chosen = SelectCircuitNumberCB->currentIndex() < 0 ? 0 : SelectCircuitNumberCB->currentText().toInt();
  QVariantList& g = window_.GeneralData;
  // The comparison must come before the writes below. A different circuit counts only for a
  // specific type: going from type 10 with circuit 3 to type 10 with circuit 0 leaves the
  // execution unmodified.
  if (Read(g, general::OptiCalc) != index + kFirstType || (specific && Read(g, general::OptiCircNo) != chosen))
    window_.SetModified();
  Write(g, general::OptiCalc, index + kFirstType);
  Write(g, general::OptiCircNo, chosen);
  accept();
}

}  // namespace velcor::execwindow
