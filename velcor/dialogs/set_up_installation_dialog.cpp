/*
 * Collects how many circuits of each kind to install and turns them into rows of a working copy of
 * the window's cable table. The dialog needs its window set and a mode chosen before it is shown;
 * FormShow then resets the fields. Each count change passes through GeneralEditChange, which
 * rebuilds the total and the OK state, while hidden grids hold the numbers for rows with multiple
 * cables per phase. In air, a chosen arrangement fills in the counts. OkButtonClick validates,
 * builds the rows and writes to the window; leaving otherwise restores the in-air arrangement.
 */
#include "velcor/dialogs/set_up_installation_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/disabled_ok_reason.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_values.h"
#include "velcor/dialogs/cable_symbols.h"
#include "velcor/dialogs/cables_in_air_choice.h"
#include "velcor/dialogs/cables_per_phase_dialog.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/dialogs/new_cable_rows.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

QLineEdit* CountEdit(QWidget& parent, const char* name) {
  auto* edit = new QLineEdit(QStringLiteral("0"), &parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setProperty("Tag", 1);
  return edit;
}

QLineEdit* RealEdit(QWidget& parent, const char* name) {
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setProperty("Tag", 0);
  return edit;
}

// Empty or unreadable text gives 0, so a half-typed count adds no cables.
int IntegerOf(const QString& text) { return text.trimmed().toInt(); }

double RealOf(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

void SetColor(QLabel* label, Qt::GlobalColor color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

// One in-air arrangement code and the counts it fills in: the edit of
// each kind ("1", "t", "3" or "o" for the one-core edit) and its text.
struct InAirFill {
  QLineEdit* edit;
  const char* text;
};

}  // namespace

// Decides by a fixed list, and an unlisted code counts as not touching. Codes with the same shape
// can differ: 48 and 43 are both two rows of one, but only 48 touches.
bool IsTouchingInAirArrangement(int code) {
  for (const int touching : {2, 3, 4, 5, 7, 10, 48, 49, 50, 51, 52, 82, 84, 86})
    if (code == touching) return true;
  return false;
}

TSetUpInstallationForm::TSetUpInstallationForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SetUpInstallationForm"));
  setWindowTitle(QStringLiteral("Installation Setup"));
  auto* column = new QVBoxLayout(this);
  auto* configuration = new QGroupBox(QStringLiteral("Configuration"), this);
  auto* rows = new QGridLayout(configuration);
  rows->addWidget(new QLabel(QStringLiteral("Standard"), configuration), 0, 0, 1, 4);
  const auto row = [&](int r, const char* editName, const QString& caption, QCheckBox** box, const char* boxName) {
    QLineEdit* edit = CountEdit(*configuration, editName);
    rows->addWidget(edit, r, 0);
    auto* picture = new QLabel(configuration);
    picture->setFixedSize(72, 24);
    rowPictures_[r - 1] = picture;
    rows->addWidget(picture, r, 1);
    rows->addWidget(new QLabel(caption, configuration), r, 2);
    if (box) {
      *box = new QCheckBox(QStringLiteral("Multiple cables per phase"), configuration);
      (*box)->setObjectName(QString::fromLatin1(boxName));
      rows->addWidget(*box, r, 3);
    }
    return edit;
  };
  ThreePhaseEdit = row(1, "ThreePhaseEdit", QStringLiteral("three phase circuit(s) - one core cable"), &ThreePhaseCB,
                       "ThreePhaseCB");
  TrefoilEdit = row(2, "TrefoilEdit", QStringLiteral("three phase circuit(s) - trefoil formation"), &TrefoilCB,
                    "TrefoilCB");
  SingleThreeEdit =
      row(3, "SingleThreeEdit", QStringLiteral("three phase circuit(s) - three core cable"), nullptr, nullptr);
  PipeTypeEdit = row(4, "PipeTypeEdit", QStringLiteral("three phase circuit(s) - pipe type cable"), nullptr, nullptr);
  SingleOneEdit = row(5, "SingleOneEdit", QStringLiteral("single phase circuit(s) - one core cable"), nullptr, nullptr);
  DuctsInTrefoilEdit = row(6, "DuctsInTrefoilEdit", QStringLiteral("ducts in trefoil"), &DuctsInTrefoilCB,
                           "DuctsInTrefoilCB");
  auto* totals = new QHBoxLayout;
  totals->addWidget(new QLabel(QStringLiteral("Total"), configuration));
  TotalLabel = new QLabel(QStringLiteral("0"), configuration);
  TotalLabel->setObjectName(QStringLiteral("TotalLabel"));
  totals->addWidget(TotalLabel);
  MaximumCableLabel = new QLabel(configuration);
  MaximumCableLabel->setObjectName(QStringLiteral("MaximumCableLabel"));
  // Reserves room for the text with the two-digit maximum, so the line keeps its width as the
  // number changes.
  MaximumCableLabel->setMinimumWidth(MaximumCableLabel->fontMetrics().horizontalAdvance(
      platform::ui::StringTable::Text(1334) + QStringLiteral(" 45.")));
  totals->addWidget(MaximumCableLabel);
  totals->addStretch(1);
  rows->addLayout(totals, 7, 0, 1, 4);
  column->addWidget(configuration);

  column->addWidget(new QLabel(
      QStringLiteral("Fraction of conductor current returning\nthrough sheath for single phase cables:"), this));
  FractionEdit = RealEdit(*this, "FractionEdit");
  column->addWidget(FractionEdit);
  CablesTouchingCheckBox = new QCheckBox(QStringLiteral("Cables Touching"), this);
  CablesTouchingCheckBox->setObjectName(QStringLiteral("CablesTouchingCheckBox"));
  column->addWidget(CablesTouchingCheckBox);
  auto* values = new QGridLayout;
  ConductorTemperatureLabel = new QLabel(QStringLiteral("Conductor Temperature"), this);
  ConductorCurrentLabel = new QLabel(QStringLiteral("Conductor Current (A)"), this);
  // Both captions share one cell; FormShow makes exactly one of them visible, depending on what
  // CTEdit holds.
  values->addWidget(ConductorTemperatureLabel, 0, 0);
  values->addWidget(ConductorCurrentLabel, 0, 0);
  values->addWidget(new QLabel(QStringLiteral("Load Factor"), this), 0, 1);
  CTEdit = RealEdit(*this, "CTEdit");
  LFEdit = RealEdit(*this, "LFEdit");
  values->addWidget(CTEdit, 1, 0);
  values->addWidget(LFEdit, 1, 1);
  column->addLayout(values);

  auto* bottom = new QHBoxLayout;
  CabInAirButton = AddButton(*this, *bottom, "CabInAirButton", QStringLiteral("Cables in &air..."));
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);

  auto* keys = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); });
  for (QLineEdit* edit : {FractionEdit, ThreePhaseEdit, TrefoilEdit, SingleThreeEdit, PipeTypeEdit, SingleOneEdit,
                          DuctsInTrefoilEdit, CTEdit, LFEdit}) {
    // Two objects watch each edit: the key filter, and the dialog itself, whose eventFilter
    // handles the loss of focus.
    keys->Install(edit);
    edit->installEventFilter(this);
  }
  // textChanged also fires for setText, so the counts filled in by ApplyInAirArrangement update
  // the total like typed ones. CTEdit and LFEdit are left out: changing only those doesn't enable
  // OK.
  for (QLineEdit* edit :
       {ThreePhaseEdit, TrefoilEdit, SingleThreeEdit, PipeTypeEdit, SingleOneEdit, DuctsInTrefoilEdit, FractionEdit})
    connect(edit, &QLineEdit::textChanged, this, &TSetUpInstallationForm::GeneralEditChange);
  connect(ThreePhaseCB, &QCheckBox::clicked, this, &TSetUpInstallationForm::ThreePhaseCBClick);
  connect(TrefoilCB, &QCheckBox::clicked, this, &TSetUpInstallationForm::TrefoilCBClick);
  connect(DuctsInTrefoilCB, &QCheckBox::clicked, this, &TSetUpInstallationForm::DuctsInTrefoilCBClick);
  connect(CabInAirButton, &QPushButton::clicked, this, &TSetUpInstallationForm::CabInAirButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TSetUpInstallationForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TSetUpInstallationForm::CancelButtonClick);
  // OK waits for a count of circuits (or a changed fraction).
  new core::DisabledOkReason(OkButton, [] { return QStringLiteral("Enter how many circuits of a kind to add."); });
}

// Defined here because the owned per-phase dialog can only be deleted where its type is complete.
TSetUpInstallationForm::~TSetUpInstallationForm() = default;

execwindow::TExecutionForm& TSetUpInstallationForm::Window() const {
  if (!window_) throw std::logic_error("The installation set-up dialog was shown without an execution window");
  return *window_;
}

// With both counts at 0 the full table is available, and OkButtonClick clears the old rows before
// it adds new ones.
void TSetUpInstallationForm::SetNewSetupMode() {
  listedCount_ = 0;
  installedCount_ = 0;
  addMode_ = false;
}

// Existing rows are kept and deselected on OK. The two counts serve different limits: listedCount
// is added to the ducts needed, installedCount is taken off the maximum number of cables.
void TSetUpInstallationForm::SetAddMode(int listedCount, int installedCount) {
  listedCount_ = listedCount;
  installedCount_ = installedCount;
  addMode_ = true;
}

// Looks the code up in a table of shapes: 45 gives 2 rows by 2 columns. A code without an entry,
// such as 3, is laid out as one row with a column for each cable of the window.
void TSetUpInstallationForm::GetInAirRowsAndColumns(int& rows, int& columns) const {
  struct Shape {
    std::initializer_list<int> codes;
    int rows;
    int columns;
  };
  static const Shape kShapes[] = {{{2, 41, 49}, 1, 2},     {{4, 42, 50}, 1, 3}, {{5, 6, 43, 48}, 2, 1},
                                  {{7, 8, 44}, 3, 1},      {{9}, 1, 1},         {{45, 51}, 2, 2},
                                  {{46}, 3, 2},            {{47}, 3, 3},        {{52}, 2, 3}};
  const int code = Window().GetInAirConfiguration();
  for (const Shape& shape : kShapes) {
    for (const int c : shape.codes) {
      if (c != code) continue;
      rows = shape.rows;
      columns = shape.columns;
      return;
    }
  }
  rows = 1;
  columns = Window().CableCount();
}

bool TSetUpInstallationForm::IsCablesInAir() const { return Window().CabInAirSpeedButton->isChecked(); }

int TSetUpInstallationForm::CountOf(const QLineEdit* edit) const { return IntegerOf(edit->text()); }

// Without the box each circuit takes perUnit cables: 2 circuits at 3 give 6. With it the cells
// replace the count: cells "2" and "3" give 3 * (2 + 3) = 15. A count of 0 gives 0 even if the
// grid still holds cells from before.
int TSetUpInstallationForm::GridCableCount(const QCheckBox* box, const QLineEdit* edit, const HiddenGrid& grid,
                                           int perUnit) const {
  if (!box->isChecked() || CountOf(edit) == 0) return perUnit * CountOf(edit);
  int sum = 0;
  for (const QString& cell : grid.cells)
    if (!cell.trimmed().isEmpty()) sum += IntegerOf(cell);
  return perUnit * sum;
}

int TSetUpInstallationForm::ThreePhaseCableCount() const {
  return GridCableCount(ThreePhaseCB, ThreePhaseEdit, ThreePhaseStringGrid, 3);
}
int TSetUpInstallationForm::TrefoilCableCount() const {
  return GridCableCount(TrefoilCB, TrefoilEdit, TrefoilStringGrid, 3);
}
// The same sum with 1 per unit, because the three cables of a trefoil group share a duct.
int TSetUpInstallationForm::TrefoilGroupCount() const {
  return GridCableCount(TrefoilCB, TrefoilEdit, TrefoilStringGrid, 1);
}
int TSetUpInstallationForm::DuctsInTrefoilCableCount() const {
  return GridCableCount(DuctsInTrefoilCB, DuctsInTrefoilEdit, DuctsInTrefoilStringGrid, 3);
}

int TSetUpInstallationForm::TotalNewCables() const {
  return ThreePhaseCableCount() + TrefoilCableCount() + CountOf(PipeTypeEdit) + CountOf(SingleOneEdit) +
         CountOf(SingleThreeEdit) + DuctsInTrefoilCableCount();
}

// Differs from TotalNewCables in counting a trefoil group once and leaving out the ducts in
// trefoil. One three-phase circuit and one trefoil need 3 + 1 = 4 ducts for 6 cables.
int TSetUpInstallationForm::NewDuctsNeeded() const {
  return ThreePhaseCableCount() + TrefoilGroupCount() + CountOf(PipeTypeEdit) + CountOf(SingleOneEdit) +
         CountOf(SingleThreeEdit);
}

void TSetUpInstallationForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TSetUpInstallationForm::FormShow() {
  execwindow::TExecutionForm& window = Window();
  // 1.
  CablesPerPhaseForm.reset();
  cablesCreated_ = false;
  inAirChosen_ = false;
  // Rows are built in this copy and reach the window only through OkButtonClick, so a cancel
  // leaves the table untouched.
  workingTable_ = Read(window.GeneralData, general::CableTable);
  // 2.
  const QString symbols[] = {QStringLiteral("SINGLEPHASE_SYMBOL"), QStringLiteral("TREFOIL_SYMBOL"),
                             QStringLiteral("THREEPHASE_SYMBOL"), QStringLiteral("PIPECRADLED_SYMBOL"),
                             QStringLiteral("SINGLEPHASE_SYMBOL"), QStringLiteral("DUCTSINTREFOIL_SYMBOL")};
  // The symbols follow the order of the rows built in the constructor. The first and fifth share a
  // symbol and differ only in the number passed with it.
  for (int r = 0; r < 6; ++r) rowPictures_[r]->setPixmap(CableSymbol(symbols[r], r == 0 ? 3 : 1));
  // 3.
  for (HiddenGrid* grid : {&ThreePhaseStringGrid, &TrefoilStringGrid, &DuctsInTrefoilStringGrid}) {
    // Tag 1 marks a grid no per-phase dialog has filled yet; an accepted one sets it to 0. The tag
    // is handed to that dialog as GridTag.
    grid->tag = 1;
    grid->cells.fill(QStringLiteral("0"));
  }
  // 4.
  const bool temperatureMode = window.Temperature->isChecked();
  ConductorCurrentLabel->setVisible(temperatureMode);
  ConductorTemperatureLabel->setVisible(!temperatureMode);
  // The edit holds whichever quantity the window doesn't calculate: a current of 100.0 when
  // temperatures are wanted, else a temperature of 90.0.
  CTEdit->setText(temperatureMode ? QStringLiteral("100.0") : QStringLiteral("90.0"));
  // 5.
  for (QLineEdit* edit : {ThreePhaseEdit, TrefoilEdit, SingleThreeEdit, PipeTypeEdit, SingleOneEdit, DuctsInTrefoilEdit})
    edit->setText(QStringLiteral("0"));
  LFEdit->setText(QStringLiteral("1.0"));
  // setChecked doesn't emit clicked, so no per-phase dialog opens during the reset.
  for (QCheckBox* box : {ThreePhaseCB, TrefoilCB, DuctsInTrefoilCB}) box->setChecked(false);
  // 7. The hint keeps the shown fraction for the change test.
  const QString fraction = core::FormatNumber(Read(window.GeneralData, general::Fract), 1);
  // Set before the text, because setText runs GeneralEditChange, which compares the two.
  FractionEdit->setToolTip(fraction);
  FractionEdit->setText(fraction);
  // Comes after the resets above, since their text changes can run GeneralEditChange and switch
  // the button on.
  OkButton->setEnabled(false);
  // 6.
  const bool multiple = window.MultipleDuctbanksSpeedButton->isChecked();
  PipeTypeEdit->setEnabled(multiple || window.BackfillSpeedButton->isChecked() ||
                           window.BuriedPipesSpeedButton->isChecked() ||
                           window.DirectlyBuriedSpeedButton->isChecked());
  DuctsInTrefoilCB->setEnabled(multiple || window.BuriedDuctsSpeedButton->isChecked());
  if (IsCablesInAir()) {
    // 8.
    for (QWidget* w : std::initializer_list<QWidget*>{LFEdit, ThreePhaseEdit, TrefoilEdit, SingleOneEdit,
                                                      SingleThreeEdit, DuctsInTrefoilEdit, ThreePhaseCB, TrefoilCB})
      w->setEnabled(false);
    CabInAirButton->show();
    CablesTouchingCheckBox->show();
    CTEdit->setFocus();
    // Has to precede the choice below, which fills in counts and with them a new total.
    ResetTotal();
    // The arrangement is asked for at once, because in air it decides the counts and which edits
    // open up again.
    CabInAirButtonClick();
  } else {
    // 9.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LFEdit, ThreePhaseEdit, TrefoilEdit, SingleOneEdit, SingleThreeEdit,
                                         ThreePhaseCB, TrefoilCB})
      w->setEnabled(true);
    CabInAirButton->hide();
    CablesTouchingCheckBox->hide();
    // A standard duct bank takes no ducts in trefoil. Their count therefore stays 0 where
    // CheckCableCounts compares ducts, and NewDuctsNeeded can leave them out.
    DuctsInTrefoilEdit->setEnabled(!(window.DuctbankSpeedButton->isChecked() && window.IsStandardDuctbank()));
    ThreePhaseEdit->setFocus();
    ResetTotal();
  }
}

void TSetUpInstallationForm::ResetTotal() {
  TotalLabel->setText(QStringLiteral("0"));
  SetColor(TotalLabel, Qt::black);
  ShowMaximumCables();
}

// Shows what the installed cables leave free, not what remains after the counts typed here: with
// 12 installed of 45 it stays at 33.
void TSetUpInstallationForm::ShowMaximumCables() {
  MaximumCableLabel->setText(platform::ui::StringTable::Text(1334) + QLatin1Char(' ') +
                             QString::number(kMaxCables - installedCount_) + QLatin1Char('.'));
}

// The label's own text is the running sum, so ResetTotal has to start each round. Red means over
// the limit, blue a usable total, black zero: with 33 places free, 33 is blue and 36 red.
void TSetUpInstallationForm::AddToTotal(int n) {
  const int total = IntegerOf(TotalLabel->text()) + n;
  TotalLabel->setText(QString::number(total));
  SetColor(TotalLabel, total > kMaxCables - installedCount_ ? Qt::red : total != 0 ? Qt::blue : Qt::black);
  ShowMaximumCables();
}

// Only arrangement 1 leaves touching to the user, and a single cable has nothing to touch. For
// other codes the arrangement sets the box.
void TSetUpInstallationForm::UpdateCablesTouching(int n) {
  if (CablesTouchingCheckBox->isVisible() && Window().GetInAirConfiguration() == 1)
    CablesTouchingCheckBox->setEnabled(n >= 2);
}

// Recounts from zero on each change instead of adjusting by differences, so the total can't drift
// when a text, a box or a grid changes. Without a window it returns, because the steps below would
// reach Window(), which throws.
void TSetUpInstallationForm::GeneralEditChange() {
  if (!window_) return;
  OkButton->setEnabled(false);
  ResetTotal();
  struct CountRow {
    QLineEdit* edit;
    int cables;
    bool touching;
  };
  const CountRow countRows[] = {
      {TrefoilEdit, TrefoilCableCount(), false},
      {ThreePhaseEdit, ThreePhaseCableCount(), false},
      {PipeTypeEdit, CountOf(PipeTypeEdit), false},
      {SingleOneEdit, CountOf(SingleOneEdit), true},
      {SingleThreeEdit, CountOf(SingleThreeEdit), true},
      {DuctsInTrefoilEdit, DuctsInTrefoilCableCount(), false},
  };
  for (const CountRow& row : countRows) {
    const QString text = row.edit->text();
    // Empty, unreadable, zero and negative counts add nothing and don't enable OK.
    if (!core::IsValueGiven(text) || IntegerOf(text) <= 0) continue;
    if (row.touching) UpdateCablesTouching(IntegerOf(text));
    OkButton->setEnabled(true);
    AddToTotal(row.cables);
  }
  const QString fraction = FractionEdit->text();
  // Compares numbers, so retyping "1.0" as "1.00" is no change. A changed fraction alone is enough
  // for OK, which then leaves the cable table as it was.
  if (core::IsValueGiven(fraction) && fraction.trimmed().toDouble() != FractionEdit->toolTip().toDouble())
    OkButton->setEnabled(true);
}

bool TSetUpInstallationForm::eventFilter(QObject* watched, QEvent* event) {
  // GeneralEditExit: an edit left empty or holding only "-" takes the focus back.
  if (event->type() == QEvent::FocusOut) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Setting the focus has to wait for the event loop, as the move to the next widget is still
    // under way here. A hidden dialog is skipped, so closing with an empty edit doesn't pull the
    // focus back.
    if (edit && isVisible() && !core::IsValueGiven(edit->text().trimmed()))
      QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
  }
  return QDialog::eventFilter(watched, event);
}

void TSetUpInstallationForm::ThreePhaseCBClick() {
  MultipleCablesPerPhaseClick(ThreePhaseCB, ThreePhaseEdit, ThreePhaseStringGrid, true, TrefoilEdit, 12);
}

void TSetUpInstallationForm::TrefoilCBClick() {
  MultipleCablesPerPhaseClick(TrefoilCB, TrefoilEdit, TrefoilStringGrid, false, SingleThreeEdit, 17);
}

void TSetUpInstallationForm::DuctsInTrefoilCBClick() {
  MultipleCablesPerPhaseClick(DuctsInTrefoilCB, DuctsInTrefoilEdit, DuctsInTrefoilStringGrid, true,
                              DuctsInTrefoilEdit, 12);
}

// Checking the box opens the per-phase dialog with one row per circuit; unchecking skips it and
// returns to the plain count. The reference edit and offset only place that dialog on screen.
void TSetUpInstallationForm::MultipleCablesPerPhaseClick(QCheckBox* box, QLineEdit* edit, HiddenGrid& grid,
                                                         bool threePerUnit, QLineEdit* reference, int offset) {
  const int n = CountOf(edit);
  if (box->isChecked()) {
    // 1.
    if (!CablesPerPhaseForm) CablesPerPhaseForm = std::make_unique<TMultipleCablesPerPhaseForm>(this);
    TMultipleCablesPerPhaseForm& perPhase = *CablesPerPhaseForm;
    perPhase.GridTag = grid.tag;
    perPhase.SetRowCount(grid.RowCount());
    // Row 0 of the dialog's table is the heading, so its row r belongs to cell r - 1.
    for (int r = 1; r < grid.RowCount(); ++r) perPhase.SetCell(1, r, grid.cells.at(r - 1));
    if (threePerUnit)
      perPhase.SetThreePhaseMode();
    else
      perPhase.SetTrefoilMode();
    // 2.
    if (n > 0) grid.cells.resize(n, QStringLiteral("0"));
    // 3.
    if (n > 0) {
      perPhase.SetRowCount(n + 1);
      // Follows the resize, because the total of a checked row is summed from its cells.
      perPhase.SetCurrentTotal(TotalNewCables());
      perPhase.move(x() + box->mapTo(this, QPoint()).x() + 8, y() + reference->mapTo(this, QPoint()).y() + offset);
      // 4.
      if (perPhase.exec() == QDialog::Accepted) {
        grid.cells.resize(perPhase.RowCount() - 1, QStringLiteral("0"));
        for (int r = 1; r < perPhase.RowCount(); ++r) grid.cells[r - 1] = perPhase.Cell(1, r);
        grid.tag = 0;
      } else if (!perPhase.OkButton->isEnabled()) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
      }
    }
  }
  // 5.
  GeneralEditChange();
}

void TSetUpInstallationForm::CabInAirButtonClick() {
  // Closes these edits first; ApplyInAirArrangement then opens those the arrangement lets the user
  // change. If the choice is cancelled they stay closed.
  for (QWidget* w : std::initializer_list<QWidget*>{SingleOneEdit, SingleThreeEdit, ThreePhaseEdit, TrefoilEdit,
                                                    ThreePhaseCB, TrefoilCB, PipeTypeEdit})
    w->setEnabled(false);
  // Set before the choice runs, so that done can restore the arrangement whatever the choice
  // returned.
  inAirChosen_ = true;
  if (CablesInAirChoiceService()->ChooseInAirArrangement(Window())) ApplyInAirArrangement();
}

// Translates the arrangement code into counts. Each setText runs GeneralEditChange, so total and
// OK state follow by themselves.
void TSetUpInstallationForm::ApplyInAirArrangement() {
  execwindow::TExecutionForm& window = Window();
  // 1.
  for (QLineEdit* edit : {ThreePhaseEdit, TrefoilEdit, SingleOneEdit, PipeTypeEdit, SingleThreeEdit})
    edit->setText(QStringLiteral("0"));
  CablesTouchingCheckBox->setEnabled(false);
  // 2.
  const int code = window.GetInAirConfiguration();
  CablesTouchingCheckBox->setChecked(IsTouchingInAirArrangement(code));
  // 3.
  const bool pipe = Read(Read(window.GeneralData, general::InAirSettings), inair::PipeType) == 1;
  // A pipe is handled along with the one-core case, and its count merely goes to the pipe edit.
  // For a pipe the service isn't asked.
  const bool oneCore = pipe || CablesInAirChoiceService()->InAirOneCoreChosen(window);
  QLineEdit* oneCoreEdit = pipe ? PipeTypeEdit : SingleOneEdit;
  const auto set = [](QLineEdit* edit, int count) { edit->setText(QString::number(count)); };
  const auto enable = [](std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets) w->setEnabled(on);
  };
  // 4.
  switch (code) {
    // The one free arrangement: it starts with a single cable, and the user may raise the count or
    // enter three-phase circuits instead.
    case 1:
      if (oneCore) {
        set(oneCoreEdit, 1);
        oneCoreEdit->setEnabled(true);
        oneCoreEdit->setFocus();
        set(ThreePhaseEdit, 0);
      } else {
        set(SingleThreeEdit, 1);
        SingleThreeEdit->setEnabled(true);
        SingleThreeEdit->setFocus();
      }
      enable({ThreePhaseEdit, ThreePhaseCB}, true);
      enable({TrefoilEdit, TrefoilCB}, false);
      break;
    case 2: case 5: case 6: case 41: case 43: set(oneCore ? oneCoreEdit : SingleThreeEdit, 2); break;
    // Three one-core cables form one trefoil circuit, while three-core cables are counted singly,
    // hence 1 against 3.
    case 3:
    case 10:
      if (oneCore) {
        ThreePhaseEdit->setEnabled(false);
        set(TrefoilEdit, 1);
        enable({TrefoilEdit, TrefoilCB}, true);
      } else {
        set(SingleThreeEdit, 3);
        enable({TrefoilEdit, TrefoilCB}, false);
      }
      break;
    // Three positions side by side: one three-phase circuit of three one-core cables, but three
    // pipes or three three-core cables, as each of those is counted by itself.
    case 4: case 7: case 8: case 42: case 44:
      if (!oneCore)
        set(SingleThreeEdit, 3);
      else if (pipe)
        set(oneCoreEdit, 3);
      else
        set(ThreePhaseEdit, 1);
      break;
    case 9: set(oneCore ? oneCoreEdit : SingleThreeEdit, 1); break;
    case 45: set(oneCore ? oneCoreEdit : SingleThreeEdit, 4); break;
    // The count times the cables per circuit fills the shape from GetInAirRowsAndColumns: 3 rows
    // by 2 columns are 6 places, taken by 2 circuits of 3 or by 6 three-core cables.
    case 46: oneCore ? set(ThreePhaseEdit, 2) : set(SingleThreeEdit, 6); break;
    case 47: oneCore ? set(ThreePhaseEdit, 3) : set(SingleThreeEdit, 9); break;
    // From here to code 52 each place holds a whole trefoil group, so the one-core and three-core
    // counts are equal. Code 52 with its 2 by 3 places takes 6 groups, which makes 18 one-core
    // cables.
    case 48: case 49: oneCore ? set(TrefoilEdit, 2) : set(SingleThreeEdit, 2); break;
    case 50: oneCore ? set(TrefoilEdit, 3) : set(SingleThreeEdit, 3); break;
    case 51: oneCore ? set(TrefoilEdit, 4) : set(SingleThreeEdit, 4); break;
    case 52: oneCore ? set(TrefoilEdit, 6) : set(SingleThreeEdit, 6); break;
    case 81: case 83: case 85:
      if (oneCore) {
        set(ThreePhaseEdit, 1);
        enable({ThreePhaseEdit, oneCoreEdit}, true);
      } else {
        set(SingleThreeEdit, 1);
        SingleThreeEdit->setEnabled(true);
      }
      break;
    case 82: case 84: case 86:
      set(TrefoilEdit, 1);
      TrefoilEdit->setEnabled(true);
      break;
    // An unknown code keeps the zeros set above, so it adds nothing.
    default: break;
  }
}

bool TSetUpInstallationForm::CheckCableCounts() {
  execwindow::TExecutionForm& window = Window();
  // The duct comparison covers a single standard duct bank only. With 6 ducts and 2 cables listed,
  // a three-phase circuit and a trefoil just fit: 4 + 2 = 6.
  const bool ductbank = window.DuctbankSpeedButton->isChecked() && !window.MultipleDuctbanksSpeedButton->isChecked();
  if (!IsCablesInAir() && ductbank && window.IsStandardDuctbank() &&
      window.GetDuctCount() < NewDuctsNeeded() + listedCount_) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1100);
    return false;
  }
  // Every installation type: the table has 45 rows.
  if (TotalNewCables() + installedCount_ > kMaxCables) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1058);
    return false;
  }
  return true;
}

// Returns at the first failing entry, with the focus on it where refuse is used. Nothing is
// written to the window here, so a refusal leaves its data alone.
bool TSetUpInstallationForm::ValidateEntries() {
  const auto refuse = [](QLineEdit* edit) {
    edit->setFocus();
    return false;
  };
  // 1.
  if (!CheckCableCounts()) return refuse(ThreePhaseEdit);
  if (!IsCablesInAir()) {
    struct Range {
      QLineEdit* edit;
      int maximum;
    };
    // 15 circuits of three cables fill the 45 rows, as do 45 of the kinds that take one row each.
    // In air these ranges are skipped, because the arrangement sets the starting counts.
    for (const Range& r : {Range{ThreePhaseEdit, 15}, Range{TrefoilEdit, 15}, Range{PipeTypeEdit, 45},
                           Range{SingleOneEdit, 45}, Range{SingleThreeEdit, 45}}) {
      if (!core::CheckIntegerRange(CountOf(r.edit), 0, r.maximum)) return refuse(r.edit);
    }
  } else if (Window().GetInAirConfiguration() == 1 && CountOf(ThreePhaseEdit) > 0 && CountOf(SingleOneEdit) > 0) {
    // 2.
    platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1347);
    return refuse(SingleOneEdit);
  }
  // 3.
  double value = 0.0;
  if (!core::ReadEditNumber(*FractionEdit, value)) return false;
  if (!core::CheckFloatRange(QStringLiteral(" "), value, 0.0, 1.0)) return refuse(FractionEdit);
  if (!core::ReadEditNumber(*CTEdit, value)) return false;
  // One wide range serves both meanings of the edit, temperature and current.
  if (!core::CheckFloatRange(QStringLiteral(" "), value, -10.0, 2000.0)) return refuse(CTEdit);
  // 4.
  if (!core::ReadEditNumber(*LFEdit, value)) return false;
  // With this flag set the load factor has to be exactly 1.0; otherwise it may lie between 0 and
  // 1.
  if (core::VariantFlagIs(Window().GeneralData.value(general::MigFlag), QLatin1Char('Y'))) {
    if (value != 1.0) {
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1320);
      return refuse(LFEdit);
    }
  } else if (!core::CheckFloatRange(QStringLiteral(" "), value, 0.0, 1.0)) {
    return refuse(LFEdit);
  }
  return true;
}

// Builds the rows kind by kind in a fixed order. It relies on ValidateEntries having run, since
// RealOf would turn an unreadable number into 0.
void TSetUpInstallationForm::AddRows(QVariantList& table) {
  const NewCableValues values{RealOf(CTEdit), RealOf(LFEdit)};
  // A checked row builds one call per circuit of its grid; with a count of 0 it builds nothing,
  // as the totals and the checks counted.
  const auto perCircuit = [&](const QCheckBox* box, const QLineEdit* edit, const HiddenGrid& grid, auto add) {
    if (!box->isChecked()) {
      add(CountOf(edit));
    } else if (CountOf(edit) > 0) {
      for (const QString& cell : grid.cells) add(IntegerOf(cell));
    }
  };
  perCircuit(ThreePhaseCB, ThreePhaseEdit, ThreePhaseStringGrid, [&](int n) {
    AddThreeCableCircuits(table, n, ThreePhaseCB->isChecked(), QStringLiteral("s"), values);
  });
  perCircuit(TrefoilCB, TrefoilEdit, TrefoilStringGrid,
             [&](int n) { AddCableRows(table, n, TrefoilCB->isChecked(), QStringLiteral("t"), values); });
  AddCableRows(table, CountOf(PipeTypeEdit), false, QStringLiteral("c"), values);
  AddCableRows(table, CountOf(SingleOneEdit), false, QStringLiteral("s"), values);
  AddCableRows(table, CountOf(SingleThreeEdit), false, QStringLiteral("3"), values);
  perCircuit(DuctsInTrefoilCB, DuctsInTrefoilEdit, DuctsInTrefoilStringGrid, [&](int n) {
    AddThreeCableCircuits(table, n, DuctsInTrefoilCB->isChecked(), QStringLiteral("d"), values);
  });
}

void TSetUpInstallationForm::OkButtonClick() {
  // 1.
  if (!ValidateEntries()) return;
  execwindow::TExecutionForm& window = Window();
  // 2.
  int typed = 0;
  for (const QLineEdit* edit : {ThreePhaseEdit, TrefoilEdit, SingleThreeEdit, PipeTypeEdit, SingleOneEdit,
                                DuctsInTrefoilEdit})
    typed += CountOf(edit);
  // Without new circuits the table goes back as it was read, so changing only the fraction doesn't
  // clear existing cables.
  if (typed > 0) {
    window.PadCableTable(workingTable_);
    // The mode decides whether new rows join the old ones or replace them; either step has to come
    // before AddRows, or it would hit the new rows too.
    if (addMode_)
      DeselectCables(workingTable_);
    else
      ClearCableTable(workingTable_);
    AddRows(workingTable_);
    cablesCreated_ = true;
  }
  // 3.
  Write(window.GeneralData, general::CableTable, workingTable_);
  // 4.
  if (IsCablesInAir() && window.GetInAirConfiguration() == 1) {
    QVariantList inAir = Read(window.GeneralData, general::InAirSettings);
    Write(inAir, inair::Touching, CablesTouchingCheckBox->isChecked() ? 1 : 0);
    Write(window.GeneralData, general::InAirSettings, inAir);
  }
  // 5.
  Write(window.GeneralData, general::Fract, RealOf(FractionEdit));
  // 6.
  window.SetModified();
  // 7.
  if (window.MultipleDuctbanksSpeedButton->isChecked() && !addMode_) window.ClearLayerDucts();
  accept();
}

// QDialog leads accept and reject through done, so the clean-up and the restore cover both ways
// out. The window is tested before IsCablesInAir, which would throw without one.
void TSetUpInstallationForm::done(int result) {
  FormClose();
  // An arrangement chosen through "Cables in air..." goes with the set-up.
  if (result != QDialog::Accepted && window_ && IsCablesInAir() && inAirChosen_)
    CablesInAirChoiceService()->RestoreArrangement(*window_);
  QDialog::done(result);
}

// Drops the per-phase dialog, so the next use builds a fresh one without old rows.
void TSetUpInstallationForm::FormClose() { CablesPerPhaseForm.reset(); }

}  // namespace velcor::dialogs
