#include "velcor/dialogs/user_spacing_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/string_table.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/design_installation_data_form.h"

namespace velcor::dialogs {

void CompactSpacingRows(QVariantList& values) {
  while (values.size() < 2 * kSpacingPairCount) values.append(0.0);
  const auto zero = [&](int row) {
    return static_cast<float>(core::ItemAsFloat(values[2 * row])) == 0.0f ||
           static_cast<float>(core::ItemAsFloat(values[2 * row + 1])) == 0.0f;
  };
  for (int row = 0; row < kSpacingPairCount - 1; ++row) {
    if (!zero(row)) continue;
    values[2 * row] = 0.0;
    values[2 * row + 1] = 0.0;
    for (int next = row + 1; next < kSpacingPairCount; ++next) {
      if (zero(next)) continue;
      values[2 * row] = values[2 * next];
      values[2 * row + 1] = values[2 * next + 1];
      values[2 * next] = 0.0;
      values[2 * next + 1] = 0.0;
      break;
    }
  }
}

TALSSSForm::TALSSSForm(const TSpecDataForm& specificData, QWidget* owner)
    : QDialog(owner), SpecificDataForm(specificData) {
  setObjectName(QStringLiteral("ALSSSForm"));
  setWindowTitle(QStringLiteral("User supplies spacing..."));
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  ALSPanel = new QLabel(this);
  ALSPanel->setObjectName(QStringLiteral("ALSPanel"));
  SSPanel = new QLabel(this);
  SSPanel->setObjectName(QStringLiteral("SSPanel"));
  grid->addWidget(ALSPanel, 0, 1);
  grid->addWidget(SSPanel, 0, 2);
  for (int row = 0; row < kSpacingPairCount; ++row) {
    grid->addWidget(new QLabel(QStringLiteral("%1.").arg(row + 1), this), row + 1, 0);
    for (int column = 0; column < 2; ++column) {
      const int i = 2 * row + column;
      Edits[i] = new QLineEdit(this);
      Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
      grid->addWidget(Edits[i], row + 1, column + 1);
    }
  }
  column->addLayout(grid);
  column->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok")));
  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  for (QLineEdit* edit : Edits) keys->Install(edit);
  connect(OkButton, &QPushButton::clicked, this, &TALSSSForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TALSSSForm::CancelButtonClick);
}

void TALSSSForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TALSSSForm::FormShow() {
  const bool metric = core::IsMetricUnits();
  ALSPanel->setText(platform::ui::StringTable::Format(metric ? 1054 : 1056));
  SSPanel->setText(platform::ui::StringTable::Format(metric ? 1055 : 1057));
  Values = Read(SpecificDataForm.CurrentEntry(), specific::Spacings);
  while (Values.size() < 2 * kSpacingPairCount) Values.append(0.0);
  for (int i = 0; i < 2 * kSpacingPairCount; ++i) {
    const float shown = static_cast<float>(core::ItemAsFloat(Values[i]) * core::MeterToFootFactor());
    const QString text = QString::asprintf(i % 2 == 0 ? "%7.3f" : "%8.4f", shown).trimmed();
    Edits[i]->setText(text);
    Edits[i]->setToolTip(text);
  }
  Edits.front()->setFocus();
}

void TALSSSForm::OkButtonClick() {
  const bool metric = core::IsMetricUnits();
  const QString units = metric ? QStringLiteral("m") : QStringLiteral("feet");
  QVariantList values;
  for (int i = 0; i < 2 * kSpacingPairCount; ++i) {
    double value = 0;
    if (!core::ReadEditNumber(*Edits[i], value)) return;
    const bool als = i % 2 == 0;
    const double maximum = als ? (metric ? 90.0 : 295.27559) : (metric ? 304.4952 : 999.0);
    if (!core::CheckFloatRange(units, value, 0.0, maximum)) {
      Edits[i]->setFocus();
      return;
    }
    values.append(value * core::FootToMeterFactor());
  }
  CompactSpacingRows(values);
  Values = values;
  accept();
}

void TALSSSForm::CancelButtonClick() { reject(); }

}  // namespace velcor::dialogs
