/*
 * Asks the user to confirm an update and lets them change two switches. The constructor turns both
 * versions into texts and builds the controls with numeric ids; showEvent fills them by id, so
 * texts and check marks appear only when the dialog is shown. The switches come back only through
 * onContinue, which reads the boxes before closing. Cancel leaves accepted_ at 0 and the switches
 * as they were passed in.
 */
#include "libs/ploniket/dlg_ready_upd_dbf.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/val.h"

namespace ploniket {
namespace {

// Two decimals, rounded: 2.5 gives "2.50" and 3.456 gives "3.46".
std::string VersionText(float version) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version));
  return text;
}

// Hands back the same pointer with its own type, so creating a control, numbering it and adding it
// to a layout fit in one expression.
template <class Control>
Control* WithId(Control* control, unsigned id) {
  vessomir::SetControlId(control, id);
  return control;
}

}  // namespace

// A current version of 0 means none is known and shows a text instead. The target version ends
// with a full stop because it closes the sentence spread over the labels.
DlgReadyUpdDbf::DlgReadyUpdDbf(vessomir::WindowHandle owner, const std::string& folder, float currentVersion,
                               float targetVersion, int versionCheck, int backup, int mode)
    : QDialog(owner),
      folder_(folder),
      currentVersion_(currentVersion != 0 ? VersionText(currentVersion) : LoadText(kVersionNotAvailable)),
      targetVersion_(VersionText(targetVersion) + LoadText(kFullStop)),
      versionCheck_(versionCheck),
      backup_(backup),
      mode_(mode) {
  setWindowTitle(QStringLiteral("Database update procedure"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMinimumSize(372, 193);

  auto* texts = new QGroupBox(this);
  auto* grid = new QGridLayout(texts);
  grid->addWidget(new QLabel(QStringLiteral("Directory:"), texts), 0, 0);
  grid->addWidget(WithId(new QLabel(texts), kFolder), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Current version:"), texts), 1, 0);
  grid->addWidget(WithId(new QLabel(texts), kCurrentVersion), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("The program will automatically update your databases to"), texts), 2,
                  0, 1, 2);
  auto* target = new QHBoxLayout;
  target->addWidget(new QLabel(QStringLiteral("version"), texts));
  target->addWidget(WithId(new QLabel(texts), kTargetVersion), 1);
  grid->addLayout(target, 3, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  auto* switches = new QGroupBox(this);
  auto* boxes = new QVBoxLayout(switches);
  boxes->addWidget(WithId(new QCheckBox(QStringLiteral("Version file checking"), switches), kVersionChecking));
  boxes->addWidget(WithId(new QCheckBox(QStringLiteral("Create a backup database file"), switches), kBackup));

  auto* continueButton = WithId(new QPushButton(QStringLiteral("Continue"), this), kContinue);
  auto* cancelButton = WithId(new QPushButton(QStringLiteral("Cancel"), this), kCancel);
  continueButton->setDefault(true);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(continueButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();

  auto* lower = new QHBoxLayout;
  lower->addWidget(switches, 1);
  lower->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(texts);
  layout->addLayout(lower);

  connect(continueButton, &QPushButton::clicked, this, [this] { onContinue(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs at every showing and fills the controls from the members again. setValHandle has to come
// first, since the setString calls name only a control id and no dialog.
void DlgReadyUpdDbf::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  vessomir::Val::setValHandle(this);
  vessomir::Val::setString(kFolder, folder_.c_str(), 260);
  vessomir::Val::setString(kCurrentVersion, currentVersion_.c_str(), 10);
  vessomir::Val::setString(kTargetVersion, targetVersion_.c_str(), 80);
  vessomir::CheckControl(this, kVersionChecking, versionCheck_ != 0);
  vessomir::FindControl(this, kVersionChecking)->setEnabled(mode_ != 2);
  vessomir::CheckControl(this, kBackup, backup_ != 0);
}

// The boxes are read and accepted_ is set before accept(), because accept() ends the dialog and
// the caller may then ask for the values.
void DlgReadyUpdDbf::onContinue() {
  versionCheck_ = vessomir::IsControlChecked(this, kVersionChecking) ? 1 : 0;
  backup_ = vessomir::IsControlChecked(this, kBackup) ? 1 : 0;
  accepted_ = 1;
  accept();
}

}  // namespace ploniket
