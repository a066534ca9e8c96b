/*
 * Edits one scaling factor as text and writes it back into the load manager that owns the dialog.
 * Showing the dialog loads the factor of the current row in the manager's portion list. OK checks
 * the number, then updates both the manager's ScalingFactors entry and the text of the list row,
 * so the two stay in step, before the dialog closes. A refused value leaves everything as it was
 * and the dialog open.
 */
#include "velcor/loads/scaling_factor_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/loads/load_manager.h"

namespace velcor::loads {

namespace {
constexpr double kSmallestFactor = 0.01;
constexpr double kLargestFactor = 99.99;
}  // namespace

TSkalingFactor::TSkalingFactor(TLoadManager& manager) : QDialog(&manager), manager_(manager) {
  setObjectName(QStringLiteral("SkalingFactor"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  setFixedSize(230, 110);
  auto* label = new QLabel(QStringLiteral("Scaling Factor:"), this);
  label->setGeometry(8, 12, 90, 16);
  SkalingFactorEdit = new QLineEdit(this);
  SkalingFactorEdit->setObjectName(QStringLiteral("SkalingFactorEdit"));
  SkalingFactorEdit->setGeometry(100, 8, 120, 22);
  SFApplyAllCkeck = new QCheckBox(QStringLiteral("Apply to all shapes in load"), this);
  SFApplyAllCkeck->setGeometry(8, 40, 214, 20);
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setGeometry(40, 74, 75, 25);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setGeometry(124, 74, 75, 25);
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* keys = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); },
                                          core::NumericKeyRule::RealsOnly);
  keys->Install(SkalingFactorEdit);
}

// Reloads on every show, so a reused dialog follows the row that is current now.
void TSkalingFactor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TSkalingFactor::FormActivate() {
  const int selected = manager_.LB_ListOfShapeForLoad->currentRow();
  setWindowTitle(QStringLiteral("Portion ") + QString::number(selected + 1));
  SkalingFactorEdit->setText(manager_.ScalingFactors.value(selected));
  SFApplyAllCkeck->setChecked(false);
  SkalingFactorEdit->setFocus();
  SkalingFactorEdit->selectAll();
}

bool TSkalingFactor::OkButtonClick() {
  double value = 0.0;
  if (!core::ReadEditNumber(*SkalingFactorEdit, value)) return false;
  if (!core::CheckFloatRange(QString(), value, kSmallestFactor, kLargestFactor)) {
    SkalingFactorEdit->setFocus();
    SkalingFactorEdit->selectAll();
    return false;
  }
  // The typed text is stored, not the parsed number, so "1.50" stays "1.50" instead of becoming
  // 1.5.
  const QString text = SkalingFactorEdit->text();
  QListWidget& portions = *manager_.LB_ListOfShapeForLoad;
  const int selected = portions.currentRow();
  auto apply = [&](int k) {
    // Without a current row the index is -1, and nothing is written.
    if (k < 0 || k >= portions.count()) return;
    manager_.ScalingFactors[k] = text;
    // The title is first taken out of the old row text, so the new factor replaces the old one
    // instead of being appended to it.
    portions.item(k)->setText(TLoadManager::PortionText(TLoadManager::ShapeTitleOfPortion(portions.item(k)->text()), text));
  };
  if (SFApplyAllCkeck->isChecked())
    for (int k = 0; k < portions.count(); ++k) apply(k);
  else
    apply(selected);
  // Selects the following portion, even after applying to all: with 5 rows, row 2 leads to row 3,
  // while the last row leads nowhere.
  if (selected + 1 < portions.count()) portions.item(selected + 1)->setSelected(true);
  manager_.SetModified(true);
  accept();
  return true;
}

}  // namespace velcor::loads
