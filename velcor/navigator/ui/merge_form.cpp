// The "Append" dialog's window: the kinds to append, the gauge and its two
// buttons. The merge itself is in navigator_append.cpp.
#include "velcor/navigator/ui/merge_form.h"

#include <QtGui/QFont>
#include <algorithm>

namespace velcor::navigator {

// Builds the dialog at a fixed size and prepares its state for a run. A show event goes through
// FormActivate, which ticks Studies, empties the key maps and reads the target's highest keys, so
// OkButtonClick starts from empty lists. StudiesCheckClick ties the library boxes to the Studies
// box. The append loops call StartKind first and then move Gauge row by row.
TMergeForm::TMergeForm(const QString& sourceFolder, QWidget* owner) : QDialog(owner), SourceFolder(sourceFolder) {
  setObjectName(QStringLiteral("MergeForm"));
  setWindowTitle(QStringLiteral("Append"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(484, 106);
  Gauge = new QProgressBar(this);
  Gauge->setObjectName(QStringLiteral("Gauge"));
  Gauge->setGeometry(8, 8, 468, 22);
  Gauge->setRange(0, 100);
  Gauge->setValue(0);
  QFont bold = Gauge->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  Gauge->setFont(bold);
  Gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: red; }"));
  const auto check = [this](QCheckBox*& box, const char* name, const QString& caption, int left) {
    box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(left, 40, 76, 20);
    box->setChecked(true);
  };
  check(StudiesCheck, "StudiesCheck", QStringLiteral("Studies"), 8);
  check(CablesCheck, "CablesCheck", QStringLiteral("Cables"), 86);
  check(DuctbanksCheck, "DuctbanksCheck", QStringLiteral("Ductbanks"), 164);
  check(HeatSourcesCheck, "HeatSourcesCheck", QStringLiteral("Heat sources"), 242);
  // The helper gives 76 pixels; this caption gets 92, which ends at 334, short of the next box at
  // 340.
  HeatSourcesCheck->setGeometry(242, 40, 92, 20);
  check(LoadsCheck, "LoadsCheck", QStringLiteral("Loads"), 340);
  check(ShapesCheck, "ShapesCheck", QStringLiteral("Shapes"), 408);
  OkButton = new QPushButton(QStringLiteral("&Append"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setGeometry(300, 70, 84, 28);
  OkButton->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(392, 70, 84, 28);
  connect(StudiesCheck, &QCheckBox::clicked, this, [this] { StudiesCheckClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TMergeForm::~TMergeForm() = default;

void TMergeForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TMergeForm::FormActivate() {
  StudiesCheck->setChecked(true);
  // setChecked does not emit clicked, so the handler is called by hand to tick and lock the
  // library boxes.
  StudiesCheckClick();
  setWindowTitle(QStringLiteral("Append"));
  Gauge->setValue(0);
  ReadHighestKeys();
  CableIdChanges = {};
  LoadKeyMap = {};
  ShapeKeyMap = {};
  HeatSourceKeyMap = {};
  DuctbankMap = {};
  StudyIdChanges = {};
}

void TMergeForm::StudiesCheckClick() {
  // Studies need every library, so their box takes the five others along.
  const bool studies = StudiesCheck->isChecked();
  for (QCheckBox* box : {CablesCheck, DuctbanksCheck, HeatSourcesCheck, LoadsCheck, ShapesCheck}) {
    // Unticking Studies frees the five boxes but leaves them ticked, so the user then clears the
    // kinds not wanted.
    if (studies) box->setChecked(true);
    box->setEnabled(!studies);
  }
}

void TMergeForm::Button2Click() { reject(); }

void TMergeForm::StartKind(const QString& caption, int count) {
  setWindowTitle(caption);
  // An empty table has count 0, and a 0 to 0 range would make QProgressBar show its endless busy
  // state; 0 to 1 keeps it at the start.
  Gauge->setRange(0, std::max(count, 1));
  Gauge->setValue(0);
}

}  // namespace velcor::navigator
