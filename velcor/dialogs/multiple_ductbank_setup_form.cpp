#include "velcor/dialogs/multiple_ductbank_setup_form.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/disabled_ok_reason.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

const QString kTooManyDuctbanks =
    QStringLiteral("Error! Total number of maximum ductbanks allowed is 3. Revised your data please...");

QLineEdit* CountEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setProperty("Tag", 1);
  edit->setMaximumWidth(40);
  return edit;
}

// The edit's whole number, or false when it holds none (empty, a lone "-").
bool CountOf(const QLineEdit& edit, int& value) {
  bool ok = false;
  value = edit.text().trimmed().toInt(&ok);
  return ok;
}

}  // namespace

TMultipleDuctbankSetupFrm::TMultipleDuctbankSetupFrm(execwindow::TExecutionForm& window, QWidget* owner)
    : QDialog(owner), Window(window) {
  setObjectName(QStringLiteral("MultipleDuctbankSetupFrm"));
  setWindowTitle(QStringLiteral("Installation Setup for multiple dutbanks/backfills"));
  auto* column = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral("Configuration"), this);
  auto* grid = new QGridLayout(box);
  NbStandardDuctbankEdit = CountEdit(box, "NbStandardDuctbankEdit");
  NbNonStandardDuctbankEdit = CountEdit(box, "NbNonStandardDuctbankEdit");
  NbSoilLayerEdit = CountEdit(box, "NbSoilLayerEdit");
  grid->addWidget(NbStandardDuctbankEdit, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("ductbank(s) coming from ductbank library"), box), 0, 1);
  grid->addWidget(NbNonStandardDuctbankEdit, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("non-standard ductbank(s)"), box), 1, 1);
  grid->addWidget(NbSoilLayerEdit, 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("backfill(s) or soil layers"), box), 2, 1);
  ExistingLayersValue = new QLabel(QStringLiteral("0"), box);
  ExistingLayersValue->setObjectName(QStringLiteral("ExistingLayersValue"));
  NewLayersValue = new QLabel(QStringLiteral("0"), box);
  NewLayersValue->setObjectName(QStringLiteral("NewLayersValue"));
  grid->addWidget(new QLabel(QStringLiteral("Total of existing layers:"), box), 3, 1, Qt::AlignRight);
  grid->addWidget(ExistingLayersValue, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Total of new layers:"), box), 4, 1, Qt::AlignRight);
  grid->addWidget(NewLayersValue, 4, 2);
  auto* rule = new QFrame(box);
  rule->setFrameShape(QFrame::HLine);
  grid->addWidget(rule, 5, 1, 1, 2);
  TotalLabel = new QLabel(QStringLiteral("0/11"), box);
  TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
  TotalLabel->setStyleSheet(QStringLiteral("color: red;"));
  grid->addWidget(TotalLabel, 6, 2);
  column->addWidget(box);
  column->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok")));

  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); });
  for (QLineEdit* edit : {NbStandardDuctbankEdit, NbNonStandardDuctbankEdit, NbSoilLayerEdit}) {
    keys->Install(edit);
    connect(edit, &QLineEdit::textChanged, this, &TMultipleDuctbankSetupFrm::CountChange);
  }
  connect(OkButton, &QPushButton::clicked, this, &TMultipleDuctbankSetupFrm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* reason = new core::DisabledOkReason(OkButton, [this] { return WhyOkIsDisabled(); });
  for (QLineEdit* edit : {NbStandardDuctbankEdit, NbNonStandardDuctbankEdit, NbSoilLayerEdit})
    reason->Watch(edit, &QLineEdit::textChanged);
}

QString TMultipleDuctbankSetupFrm::WhyOkIsDisabled() const {
  int newLayers = 0;
  for (const QLineEdit* edit : {NbStandardDuctbankEdit, NbNonStandardDuctbankEdit, NbSoilLayerEdit}) {
    int count = 0;
    if (CountOf(*edit, count)) newLayers += std::max(count, 0);
  }
  if (ExistingLayers() + newLayers > kMaxLayers)
    return QStringLiteral("At most %1 layers in all: add fewer, please.").arg(kMaxLayers);
  return QStringLiteral("Enter how many duct banks, backfills or soil layers to add.");
}

void TMultipleDuctbankSetupFrm::SetExistingDuctbanks(int n) {
  ExistingDuctbanks = n;
  AddingMode = true;
}

void TMultipleDuctbankSetupFrm::SetExistingLayers(int n) { ExistingLayersValue->setText(QString::number(n)); }

void TMultipleDuctbankSetupFrm::SetCounts(int standard, int nonStandard, int backfills) {
  SettingCounts = true;
  NbStandardDuctbankEdit->setText(QString::number(standard));
  NbNonStandardDuctbankEdit->setText(QString::number(nonStandard));
  NbSoilLayerEdit->setText(QString::number(backfills));
  SettingCounts = false;
}

void TMultipleDuctbankSetupFrm::InitNewLayers(int type, int n) {
  QVariantList layers = execution::LayerTableOf(Window.GeneralData);
  int index = 0;
  while (index < layers.size() && Read(layers.at(index).toList(), layer::Number) != 0) ++index;
  for (int made = 0; made < n && index < layers.size(); ++made, ++index) {
    QVariantList entry = EmptyLayer();
    Write(entry, layer::Number, index + 1);
    Write(entry, layer::Type, type);
    Write(entry, layer::Color, 0);
    layers[index] = entry;
  }
  Window.GeneralData[general::LayerTable] = layers;
}

void TMultipleDuctbankSetupFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TMultipleDuctbankSetupFrm::FormShow() {
  SetCounts(0, 0, 0);
  OkButton->setEnabled(false);
  NbStandardDuctbankEdit->setFocus();
  NewLayersValue->setText(QStringLiteral("0"));
  if (!AddingMode) ExistingLayersValue->setText(QStringLiteral("0"));
  ShowTotal(0);
}

void TMultipleDuctbankSetupFrm::ShowTotal(int newLayers) {
  TotalLabel->setText(QString::number(ExistingLayers() + newLayers) + QStringLiteral("/11"));
}

void TMultipleDuctbankSetupFrm::CountChange() {
  if (SettingCounts) return;
  OkButton->setEnabled(false);
  int newLayers = 0;
  bool anyAboveZero = false;
  for (const QLineEdit* edit : {NbStandardDuctbankEdit, NbNonStandardDuctbankEdit, NbSoilLayerEdit}) {
    int count = 0;
    // A count being typed ("" or "-") is no number yet: nothing to total.
    if (!CountOf(*edit, count)) return;
    anyAboveZero = anyAboveZero || (core::IsValueGiven(edit->text()) && count > 0);
    newLayers += count;
  }
  NewLayersValue->setText(QString::number(newLayers));
  ShowTotal(newLayers);
  OkButton->setEnabled(anyAboveZero && newLayers > 0 && ExistingLayers() + newLayers <= kMaxLayers);
}

bool TMultipleDuctbankSetupFrm::CheckCounts() {
  int standard = 0, nonStandard = 0, backfills = 0;
  if (!core::ReadEditInteger(*NbStandardDuctbankEdit, standard) ||
      !core::ReadEditInteger(*NbNonStandardDuctbankEdit, nonStandard) ||
      !core::ReadEditInteger(*NbSoilLayerEdit, backfills))
    return false;
  if (standard + nonStandard + ExistingDuctbanks > kMaxDuctbankLayers) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  kTooManyDuctbanks);
    NbStandardDuctbankEdit->setFocus();
    return false;
  }
  struct Range {
    QLineEdit* edit;
    int value;
    int maximum;
  };
  for (const Range& r : {Range{NbStandardDuctbankEdit, standard, kMaxDuctbankLayers},
                         Range{NbNonStandardDuctbankEdit, nonStandard, kMaxDuctbankLayers},
                         Range{NbSoilLayerEdit, backfills, kMaxLayers}}) {
    if (!core::CheckIntegerRange(r.value, 0, r.maximum)) {
      r.edit->setFocus();
      return false;
    }
  }
  return true;
}

void TMultipleDuctbankSetupFrm::OkButtonClick() {
  if (!CheckCounts()) return;
  int standard = 0, nonStandard = 0, backfills = 0;
  CountOf(*NbStandardDuctbankEdit, standard);
  CountOf(*NbNonStandardDuctbankEdit, nonStandard);
  CountOf(*NbSoilLayerEdit, backfills);
  const int n = standard + nonStandard + backfills;
  if (AddingMode && Window.GetLayerCount() > 0)
    Window.AddLayers(n);
  else
    Window.ResetLayers(n);
  SetStandardDuctbanks(standard);
  SetNonStandardDuctbanks(nonStandard);
  SetBackfills(backfills);
  accept();
}

}  // namespace velcor::dialogs
