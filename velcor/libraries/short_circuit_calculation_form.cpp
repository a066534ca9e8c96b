/*
 * Lets the user edit the short circuit data of a cable's metal layers, runs the steady state
 * engine once for each ticked layer and shows the collected report. SetCableRecord comes first and
 * unpacks the record into ComponentRows; showing the dialog then fills in missing final
 * temperatures and copies the rows to the grid. A layer the cable lacks gets no grid row, so
 * links_ and the names in column 0 tie grid rows and check boxes to components. OK validates the
 * grid and writes it back to CableRecord, while Calculate validates it, writes a deck per
 * component and gathers the engine's output in ReportLines. Save and Print work from the text then
 * placed in ReportMemo.
 */
#include "velcor/libraries/short_circuit_calculation_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/printing.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/ui/calculation_form.h"

namespace velcor::libraries {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Components 1 to 5 occupy record items 115 to 119, so component k is at kFirstComponentItem - 1 +
// k; component 3, for instance, is item 117.
constexpr int kFirstComponentItem = 115;
constexpr int kPipeCoatingItem = 120;
constexpr int kInstall = 3, kInsulation = 8, kSkid = 10, kSheath = 11, kJacket = 13, kArmour = 14, kServing = 17,
              kScreen = 18, kTape = 19, kConductorArea = 45;
// With this value in item kScreen, the metal layers are not capped at the conductor's final
// temperature.
constexpr int kSemiConductorScreen = 2;
// Fields of a component row: the final temperature and the ticked flag.
constexpr int kFinalTemperatureField = 2;
// Index 0 of a row holds the component number, so each index is one higher than the field's place
// in the record text, and indexes 1 to 4 equal the grid columns.
constexpr int kTickedField = 5;
constexpr int kSheathKinds = 3;
constexpr int kJacketCodes = 8;

// Grid names of component rows 1..5.
const char* const kRowNames[] = {"Conductor", "Sheath", "Sheath reinforcement", "Concentric neutral/skid wire",
                                 "Armour"};
const char* const kReportNames[] = {"Conductor", "Sheath", "Sheath reinforcement", "Skid/Concentric neutral",
                                    "Armour"};
const char* const kProgressNames[] = {" conductor", " sheath              ", " sheath reinforcement",
                                      " concentric neutral/skid wire", " armour              "};
// Serves both as the title of the memo and as the marker searched for in the engine's output.
// Changing the text would make every run look as if it had no results.
const char kResultsHeading[] = "RESULTS OF SHORT CIRCUIT CALCULATIONS";
const char kProgressHint[] = "Running short circuit temperature calculation for component";

// Final temperatures by jacket code 1..8: aluminium or copper sheath, lead sheath, any other metal.
constexpr int kJacketDefaults[kSheathKinds][kJacketCodes] = {{200, 350, 220, 150, 160, 250, 200, 200},
                                       {170, 170, 170, 150, 170, 170, 170, 170},
                                       {200, 350, 220, 150, 200, 250, 200, 200}};

// Text that is not a number counts as 0, which the callers treat as "not given". The decimal
// separator is a point whatever the system locale.
double Number(const QString& text) { return text.trimmed().toDouble(); }

}  // namespace

// Maps a component row to the engine's own numbering, which orders the layers differently: row 3,
// the sheath reinforcement, is code 4, and row 4, the concentric neutral, is code 2. The argument
// must be 1 to 5, as it indexes the table unchecked.
int EngineComponentCode(int componentRow) {
  static constexpr int kCodes[] = {1, 3, 4, 2, 5};
  return kCodes[componentRow - 1];
}

// The calculation object is held by reference and must outlive the dialog. All widgets are created
// here, but the grid has no cable data until FormShow.
TShortCircuitCalculationForm::TShortCircuitCalculationForm(execution::TCalculationForm& calculation,
                                                           QString workFolder, QWidget* owner)
    : QDialog(owner), calculation_(calculation), workFolder_(std::move(workFolder)) {
  setObjectName(QStringLiteral("ShortCircuitCalculationForm"));
  setWindowTitle(QStringLiteral("Short Circuit calculation"));

  StringGrid = new QTableWidget(1, 6, this);
  StringGrid->setObjectName(QStringLiteral("StringGrid"));
  StringGrid->setHorizontalHeaderLabels({"Cable Layer (metallic)", "Short-Circuit Current [A]",
                                         "  Final Temperature [\u00baC]", "  Initial Temperature [\u00baC]",
                                         "Time [s]", "Calculate"});
  StringGrid->verticalHeader()->hide();
  // The built-in cell editor stays off because typing is handled key by key through the event
  // filter installed below.
  StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid->setColumnWidth(4, 64);
  StringGrid->setColumnWidth(5, 50);
  StringGrid->installEventFilter(this);
  // Moving to another cell ends the typing session, so the first key after coming back replaces
  // the text again.
  connect(StringGrid, &QTableWidget::currentCellChanged, this, [this] { typingRow_ = typingColumn_ = -1; });
  for (int n = 0; n < 5; ++n) {
    // The boxes float over the viewport instead of being cell widgets, so no layout moves them and
    // PlaceCheckBoxes must be called when the geometry changes.
    CheckBoxes[n] = new QCheckBox(StringGrid->viewport());
    CheckBoxes[n]->setObjectName(QStringLiteral("CheckBox%1").arg(n + 1));
    // The clicked signal is not sent by setChecked, so code that ticks a box must call
    // UpdateCalculateButton itself, as FillComponentRows does.
    connect(CheckBoxes[n], &QCheckBox::clicked, this, [this] { UpdateCalculateButton(); });
  }

  ProgressBarLabel1 = new QLabel(this);
  ProgressBarLabel1->setToolTip(QString::fromLatin1(kProgressHint));
  ProgressBarLabel2 = new QLabel(this);
  ProgressBarLabel2->setToolTip(QStringLiteral("Calculation in progress..."));
  ProgressBarLabel2->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  ProgressBar = new QProgressBar(this);
  for (QWidget* w : {static_cast<QWidget*>(ProgressBarLabel1), static_cast<QWidget*>(ProgressBarLabel2),
                     static_cast<QWidget*>(ProgressBar)})
    w->hide();

  ReportMemo = new QPlainTextEdit(this);
  ReportMemo->setObjectName(QStringLiteral("ReportMemo"));
  ReportMemo->setReadOnly(true);
  // Wrapping would break up the engine's wide table lines.
  ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont memoFont(QStringLiteral("Arial"));
  memoFont.setPixelSize(13);
  ReportMemo->setFont(memoFont);

  auto button = [this](QPushButton*& b, const char* name, const QString& text, const QString& hint = {}) {
    b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Buttons in a QDialog are auto-default otherwise, and Enter could then press one of them.
    b->setAutoDefault(false);
  };
  button(CalculateButton, "CalculateButton", QStringLiteral("&Calculate"));
  button(DefaultButton, "DefaultButton", QStringLiteral("&Default"));
  button(EnterPipeDataButton, "EnterPipeDataButton", QStringLiteral("Enter pipe data..."));
  button(SaveButton, "SaveButton", QStringLiteral("&Save..."), QStringLiteral("Save report to a file"));
  button(PrintButton, "PrintButton", QStringLiteral("&Print..."), QStringLiteral("Print report"));
  button(OkButton, "OkButton", QStringLiteral("&Ok"));
  button(CancelButton, "CancelButton", QStringLiteral("Ca&ncel"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {CalculateButton, DefaultButton, EnterPipeDataButton, SaveButton, PrintButton})
    buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* column = new QVBoxLayout(this);
  column->addWidget(StringGrid);
  column->addWidget(ProgressBarLabel1);
  column->addWidget(ProgressBarLabel2);
  column->addWidget(ProgressBar);
  column->addWidget(ReportMemo, 1);
  column->addLayout(buttons);
  resize(760, 520);

  connect(CalculateButton, &QPushButton::clicked, this, [this] { CalculateButtonClick(); });
  connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultButtonClick(); });
  connect(EnterPipeDataButton, &QPushButton::clicked, this, [this] { EnterPipeDataButtonClick(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TShortCircuitCalculationForm::~TShortCircuitCalculationForm() = default;

// Unpacks the five component texts into ComponentRows. Text "12000,0,90,0.5,1" for component 2
// becomes the row 2, 12000, 0, 90, 0.5, 1. Short texts are padded with empty fields and extra
// fields dropped; a blank item gets an initial temperature of 90, a time of 0.1 and no tick.
void TShortCircuitCalculationForm::SetCableRecord(const QVariantList& record) {
  CableRecord = record;
  for (int k = 1; k <= 5; ++k) {
    const QString text = CableRecord.value(kFirstComponentItem - 1 + k).toString();
    QStringList fields;
    core::SplitQuotedToStringList(text, ',', fields);
    while (fields.size() < 5) fields.append(QString());
    if (!text.trimmed().isEmpty())
      ComponentRows[k - 1] = QStringList{QString::number(k)} + fields.mid(0, 5);
    else
      ComponentRows[k - 1] = {QString::number(k), "0", "0", "90", "0.1", "0"};
  }
}

void TShortCircuitCalculationForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Running FormShow for them would overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TShortCircuitCalculationForm::FormShow() {
  EnterPipeDataButton->setVisible(CableRecord.value(kInstall).toInt() == 1);
  ReportLines.clear();
  // Must come before InitGrid, which copies ComponentRows into the cells.
  ApplyDefaultFinalTemperatures();
  InitGrid();
}

// Fills in only final temperatures that are 0 or unreadable, then caps the metal layers at the
// conductor's value. The work is done on ComponentRows, so the grid must be refilled afterwards.
void TShortCircuitCalculationForm::ApplyDefaultFinalTemperatures() {
  auto item = [this](int n) { return CableRecord.value(n).toInt(); };
  auto setDefault = [this](int componentRow, int value) {
    QString& final = ComponentRows[componentRow - 1][2];
    if (Number(final) == 0) final = QString::number(value);
  };
  // The scaled area is compared with 300. A stored 0.00024 becomes 240 and gives 160 for
  // insulation 10, while 0.0004 becomes 400 and gives 140.
  const double area = CableRecord.value(kConductorArea).toDouble() * 1e6;
  const int insulation = item(kInsulation);
  if (insulation == 10)
    setDefault(ScConductor, area <= 300 ? 160 : 140);
  else if (insulation == 11)
    setDefault(ScConductor, area <= 300 ? 150 : 130);
  else if (insulation >= 1)
    setDefault(ScConductor, 250);

  const int jacket = item(kJacket);
  const int serving = item(kServing);
  const bool jacketKnown = jacket >= 1 && jacket <= 8;
  // Serving codes other than 1 and 2 return 0, which the callers take as "no default" and leave
  // the row alone.
  auto servingDefault = [serving](bool lead) -> int {
    if (serving == 1) return lead ? 170 : 200;
    if (serving == 2) return lead ? 170 : 350;
    return 0;
  };
  // Final temperature of a metal layer under the jacket (or serving); 0 for none.
  auto overMetal = [&](int metalLine) -> int {
    if (jacket != 0) return jacketKnown ? kJacketDefaults[metalLine][jacket - 1] : 0;
    if (serving != 0) return servingDefault(metalLine == 1);
    return 0;
  };
  const int sheath = item(kSheath);
  if (sheath != 0) {
    // Selects the line of kJacketDefaults: sheath codes 1 and 4 use the first, 2 and 3 the lead
    // line, and the rest the line for other metals.
    const int line = (sheath == 1 || sheath == 4) ? 0 : (sheath == 2 || sheath == 3) ? 1 : 2;
    if (const int value = overMetal(line)) setDefault(ScSheath, value);
  }
  if (item(kTape) != 0)
    if (const int value = overMetal(2)) setDefault(ScSheathReinforcement, value);
  if (item(kSkid) != 0)
    if (const int value = overMetal(2)) setDefault(ScConcentricNeutral, value);
  // The armour default depends on the serving alone; the jacket is not consulted.
  if (serving != 0)
    if (const int value = servingDefault(false)) setDefault(ScArmour, value);

  // A metal layer's limit is the conductor's, unless a semi-conductor screen parts them.
  if (item(kScreen) != kSemiConductorScreen) {
    // The values are cut to whole degrees before comparison. With a conductor at 250, a sheath
    // default of 350 becomes 250, while 200 stays. The cap also applies to values that came from
    // the record.
    const int conductor = static_cast<int>(Number(ComponentRows.front()[kFinalTemperatureField]));
    for (int k = 2; k <= 5; ++k) {
      QString& final = ComponentRows[k - 1][2];
      final = QString::number(std::min(static_cast<int>(Number(final)), conductor));
    }
  }
}

void TShortCircuitCalculationForm::InitGrid() { FillComponentRows(true); }

// Rebuilds the grid from ComponentRows, giving a row to the conductor and to each other layer
// whose record item is nonzero. Boxes are handed out in row order: with only a sheath and armour,
// the armour lands in grid row 3 and links_[4] points to CheckBoxes[2]. With resetLinks false the
// old links are kept until they are reassigned.
void TShortCircuitCalculationForm::FillComponentRows(bool resetLinks) {
  if (resetLinks) links_.fill(nullptr);
  // Shrinking to one row first discards the layer rows of an earlier fill, as the loop below
  // appends to the row count.
  StringGrid->setRowCount(1);
  for (int n = 1; n < 5; ++n) CheckBoxes[n]->hide();
  auto nameCell = [this](int gridRow, int componentRow) {
    auto* cell = new QTableWidgetItem(QString::fromLatin1(kRowNames[componentRow - 1]));
    // Leaving out the selectable and editable flags keeps the name fixed, which matters because
    // ComponentOfGridRow identifies the row by it.
    cell->setFlags(Qt::ItemIsEnabled);
    StringGrid->setItem(gridRow - 1, 0, cell);
  };
  nameCell(1, ScConductor);
  CheckBoxes.front()->show();
  links_.front() = CheckBoxes.front();
  ShowComponentRow(1, ScConductor);
  const std::pair<int, int> others[] = {
      {ScSheath, kSheath}, {ScSheathReinforcement, kTape}, {ScConcentricNeutral, kSkid}, {ScArmour, kArmour}};
  int nextBox = 1;
  for (const auto& [componentRow, item] : others) {
    if (CableRecord.value(item).toInt() == 0) continue;
    const int gridRow = StringGrid->rowCount() + 1;
    StringGrid->setRowCount(gridRow);
    nameCell(gridRow, componentRow);
    QCheckBox* box = CheckBoxes[nextBox++];
    box->show();
    // The link has to be set before ShowComponentRow, which looks up the box through it to apply
    // the stored tick.
    links_[componentRow - 1] = box;
    ShowComponentRow(gridRow, componentRow);
  }
  PlaceCheckBoxes();
  UpdateCalculateButton();
}

void TShortCircuitCalculationForm::ShowComponentRow(int gridRow, int componentRow) {
  const QStringList& row = ComponentRows[componentRow - 1];
  for (int column = 1; column <= 4; ++column) SetCell(column, gridRow, row.value(column));
  QCheckBox* box = links_[componentRow - 1];
  // Boxes are only ticked here, never cleared, so a tick the user has set survives a refill by
  // Default.
  if (box && !box->isChecked() && row.value(kTickedField).trimmed() == QLatin1String("1")) box->setChecked(true);
}

void TShortCircuitCalculationForm::PlaceCheckBoxes() {
  for (int n = 0; n < 5; ++n) {
    // The rectangle is invalid for a row the grid does not have, and the box for it, hidden by
    // then, stays where it was.
    const QRect cell = StringGrid->visualRect(StringGrid->model()->index(n, 5));
    // Moves the left edge so that a mark about 16 pixels wide sits in the middle; in a cell 50
    // wide it starts at 17.
    if (cell.isValid()) CheckBoxes[n]->setGeometry(cell.adjusted(cell.width() / 2 - 8, 0, 0, 0));
  }
}

void TShortCircuitCalculationForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceCheckBoxes();
}

// Keeps Calculate enabled only while at least one box is ticked, so a run has something to do.
void TShortCircuitCalculationForm::UpdateCalculateButton() {
  bool any = false;
  for (QCheckBox* box : CheckBoxes) any = any || box->isChecked();
  CalculateButton->setEnabled(any);
}

// Grid rows are counted from 1 here and in the other helpers, while the table counts from 0;
// columns are the same in both. A cell without an item reads as empty text.
QString TShortCircuitCalculationForm::Cell(int column, int gridRow) const {
  const QTableWidgetItem* cell = StringGrid->item(gridRow - 1, column);
  return cell ? cell->text() : QString();
}

void TShortCircuitCalculationForm::SetCell(int column, int gridRow, const QString& text) {
  QTableWidgetItem* cell = StringGrid->item(gridRow - 1, column);
  if (!cell) {
    // The table takes ownership of the item in setItem.
    cell = new QTableWidgetItem;
    StringGrid->setItem(gridRow - 1, column, cell);
  }
  cell->setText(text);
}

void TShortCircuitCalculationForm::SelectCell(int column, int gridRow) {
  StringGrid->setCurrentCell(gridRow - 1, column);
  StringGrid->setFocus();
}

// Finds the component by comparing the name in column 0 with kRowNames, since the row number
// depends on which layers the cable has. Returns 0 for an unknown name, and callers must test for
// that before indexing links_.
int TShortCircuitCalculationForm::ComponentOfGridRow(int gridRow) const {
  if (gridRow == 1) return ScConductor;
  const QString name = Cell(0, gridRow);
  for (int k = 2; k <= 5; ++k)
    if (name == QLatin1String(kRowNames[k - 1])) return k;
  return 0;
}

// The reverse of ComponentOfGridRow; 0 means the component has no row in the grid.
int TShortCircuitCalculationForm::GridRowOf(int componentRow) const {
  for (int gridRow = 1; gridRow <= StringGrid->rowCount(); ++gridRow)
    if (ComponentOfGridRow(gridRow) == componentRow) return gridRow;
  return 0;
}

// ---- Typing ----

bool TShortCircuitCalculationForm::IsKeyAccepted(QChar key, const QString& cellText) const {
  if (key.isDigit()) return true;
  // One decimal point per number. The caller passes empty text for a freshly entered cell, so a
  // point in the old value does not block a new one.
  if (key == '.') return !cellText.contains('.');
  return key == '\b';
}

bool TShortCircuitCalculationForm::eventFilter(QObject* watched, QEvent* event) {
  // Keys that produce text are consumed here so the table does not act on them too. Keys without
  // text, such as the arrows, pass on and still move the current cell.
  if (watched == StringGrid && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
        !key->text().isEmpty()) {
      StringGridKeyPress(key);
      return true;
    }
  } else if (watched == StringGrid && event->type() == QEvent::KeyRelease) {
    StringGridKeyUp();
  }
  return QDialog::eventFilter(watched, event);
}

void TShortCircuitCalculationForm::StringGridKeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (OkButton->isEnabled()) OkButtonClick();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  const int row = StringGrid->currentRow();
  const int column = StringGrid->currentColumn();
  if (row < 0 || column < 1 || column > 4) return;
  // Taking the first character is valid because the filter lets through only keys with text, apart
  // from Enter and Escape, which have returned above.
  QChar key = event->text().front();
  if (event->key() == Qt::Key_Backspace) key = '\b';
  if (key == '-') return;
  // Number understands only a point, so a typed comma is stored as one.
  if (key == ',') key = '.';
  // The first key in a newly entered cell replaces its text, as a grid's editor does.
  const bool freshCell = row != typingRow_ || column != typingColumn_;
  QString text = freshCell ? QString() : Cell(column, row + 1);
  if (!IsKeyAccepted(key, text)) return;
  // Remembered only after a key is accepted, so a refused key leaves the cell fresh. In a cell
  // holding 90, typing 1 and 2 gives 1, then 12.
  typingRow_ = row;
  typingColumn_ = column;
  if (key == '\b') {
    // Backspace in a fresh cell shortens the existing text instead of replacing it: 90 becomes 9.
    if (freshCell) text = Cell(column, row + 1);
    text.chop(1);
  } else {
    text += key;
  }
  SetCell(column, row + 1, text);
}

// Runs on key release, when the key press has already updated the cell. A positive number in
// column 1 sets column 2 to 0 and the other way round; empty or zero text leaves the neighbour
// alone.
void TShortCircuitCalculationForm::StringGridKeyUp() {
  const int gridRow = StringGrid->currentRow() + 1;
  const int column = StringGrid->currentColumn();
  if (gridRow < 1 || (column != 1 && column != 2)) return;
  const QString text = Cell(column, gridRow).trimmed();
  if (text.isEmpty()) return;
  // A row carries either a current or a final temperature.
  if (Number(text) > 0) SetCell(column == 1 ? 2 : 1, gridRow, QStringLiteral("0"));
}

// ---- Validation and OK ----

bool TShortCircuitCalculationForm::ValidateGrid() {
  // Rows without a tick are not checked, so their cells may hold incomplete data.
  auto ticked = [this](int gridRow) {
    const int component = ComponentOfGridRow(gridRow);
    return component != 0 && links_[component - 1] && links_[component - 1]->isChecked();
  };
  // Shows the error and puts the cursor on the offending cell. It returns false so that the checks
  // can return its result directly.
  auto refuse = [this](int column, int gridRow) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1199);
    SelectCell(column, gridRow);
    return false;
  };
  const int rows = StringGrid->rowCount();
  // First pass: each ticked row needs an initial temperature above 0 and a time from 0.001 to 60
  // seconds. All rows pass this before any current or final temperature is looked at.
  for (int gridRow = 1; gridRow <= rows; ++gridRow) {
    if (!ticked(gridRow)) continue;
    if (Cell(3, gridRow).trimmed().isEmpty() || Number(Cell(3, gridRow)) <= 0) return refuse(3, gridRow);
    if (Cell(4, gridRow).trimmed().isEmpty()) return refuse(4, gridRow);
    if (!core::CheckFloatRange(QStringLiteral(" seconds"), Number(Cell(4, gridRow)), 0.001, 60)) {
      SelectCell(4, gridRow);
      return false;
    }
  }
  // Second pass: a positive current is enough by itself, otherwise a positive final temperature is
  // required. Current 0 with final 250 passes, but 0 with 0 is refused at column 2. An empty
  // current is refused even if a final temperature is given.
  for (int gridRow = 1; gridRow <= rows; ++gridRow) {
    if (!ticked(gridRow)) continue;
    if (Cell(1, gridRow).trimmed().isEmpty()) return refuse(1, gridRow);
    if (Number(Cell(1, gridRow)) > 0) continue;
    if (Cell(2, gridRow).trimmed().isEmpty() || Number(Cell(2, gridRow)) <= 0) return refuse(2, gridRow);
  }
  return true;
}

void TShortCircuitCalculationForm::OkButtonClick() {
  if (!ValidateGrid()) return;
  // Stored before accept, so CableRecord is up to date by the time exec returns. If validation
  // fails, the dialog stays open and the record untouched.
  StoreGridInRecord();
  accept();
}

// Joins the cells and the tick in the field order SetCableRecord reads, for example
// "12000,0,90,0.5,1" in item 116 for the sheath. Unticked rows are stored as well, and layers
// without a grid row keep their old text. The record must already be long enough, since indexing
// does not extend it.
void TShortCircuitCalculationForm::StoreGridInRecord() {
  for (int gridRow = 1; gridRow <= StringGrid->rowCount(); ++gridRow) {
    const int component = ComponentOfGridRow(gridRow);
    if (component == 0) continue;
    QStringList fields;
    for (int column = 1; column <= 4; ++column) fields.append(Cell(column, gridRow));
    const QCheckBox* box = links_[component - 1];
    fields.append(box && box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    CableRecord[kFirstComponentItem - 1 + component] = fields.join(',');
  }
}

void TShortCircuitCalculationForm::DefaultButtonClick() {
  // Zero marks the value as missing, which lets ApplyDefaultFinalTemperatures replace it. The
  // refill also puts currents, initial temperatures and times back to those in ComponentRows,
  // dropping what was typed over them.
  for (QStringList& row : ComponentRows) row[kFinalTemperatureField] = QStringLiteral("0");
  ApplyDefaultFinalTemperatures();
  FillComponentRows(false);
}

// ---- Calculate ----

void TShortCircuitCalculationForm::CalculateButtonClick() {
  if (EnterPipeDataButton->isVisible() || CableRecord.value(kInstall).toInt() == 1) {
    const auto missing = [this](int n) { return CableRecord.value(n).toDouble() == 0; };
    // A pipe installation needs all three items to be nonzero. If one is 0, the pipe dialog opens
    // and this click ends there; the user presses Calculate again afterwards.
    if (missing(124) || missing(125) || missing(126)) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1452);
      EnterPipeDataButtonClick();
      return;
    }
  }
  if (!ValidateGrid()) return;
  // ReadComponentReport appends to ReportLines, so the previous run's text has to go first.
  ReportLines.clear();
  ReportMemo->clear();
  RunShortCircuitComponents();
}

void TShortCircuitCalculationForm::SetRunning(bool running) {
  StringGrid->setVisible(!running);
  for (QWidget* w : {static_cast<QWidget*>(ProgressBarLabel1), static_cast<QWidget*>(ProgressBarLabel2),
                     static_cast<QWidget*>(ProgressBar)})
    w->setVisible(running);
  for (QPushButton* b : {CalculateButton, DefaultButton, EnterPipeDataButton, SaveButton, PrintButton, OkButton,
                         CancelButton})
    b->setEnabled(!running);
  // The loop above enables Calculate regardless of ticks, so its state is worked out again here.
  if (!running) UpdateCalculateButton();
}

// Runs the engine for the ticked rows one after the other and then builds the memo. A component
// that fails is noted in FailedComponents and does not stop the rest.
void TShortCircuitCalculationForm::RunShortCircuitComponents() {
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);
  FailedComponents.clear();
  // The label still reads "Calculation done." after an earlier run; its tool tip holds the running
  // text.
  ProgressBarLabel2->setText(ProgressBarLabel2->toolTip());
  SetRunning(true);
  int tickedCount = 0;
  // Counts through links_ so that only boxes tied to a component make up the progress range.
  for (QCheckBox* box : links_) tickedCount += box && box->isChecked() ? 1 : 0;
  ProgressBar->setRange(0, tickedCount);
  ProgressBar->setValue(0);
  // Painted at once, because control does not return to an event loop before the first deck is
  // written.
  repaint();

  {
    execution::TSimulation simulation;
    for (int gridRow = 1; gridRow <= StringGrid->rowCount(); ++gridRow) {
      const int component = ComponentOfGridRow(gridRow);
      if (component == 0 || !links_[component - 1] || !links_[component - 1]->isChecked()) continue;
      const double current = Number(Cell(1, gridRow));
      // The mode tells which quantity is given, and value carries that number. A current of 12000
      // gives mode 2 with 12000; a current of 0 and a final temperature of 250 give mode 1 with
      // 250.
      const int mode = current > 0 ? 2 : 1;
      const double time = Number(Cell(4, gridRow));
      const double initial = Number(Cell(3, gridRow));
      const double value = current != 0 ? current : Number(Cell(2, gridRow));
      ProgressBarLabel1->setText(QString::fromLatin1(kProgressHint) + kProgressNames[component - 1]);
      ProgressBarLabel1->repaint();
      bool done = false;
      try {
        simulation.WriteShortCircuitDeck(mode, EngineComponentCode(component), time, initial, value, CableRecord);
        done = RunEngineForComponent(component);
      } catch (const execution::DeckFileError& error) {
        platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromStdString(error.what()));
      }
      if (!done) FailedComponents.append(QString::fromLatin1(kRowNames[component - 1]));
      ProgressBar->setValue(ProgressBar->value() + 1);
    }
  }

  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  ProgressBarLabel2->setText(QStringLiteral("Calculation done."));
  // The report holds each error; the closing box names the components that failed.
  if (FailedComponents.isEmpty())
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("Calculation successful! Click OK to continue..."));
  else
    platform::ui::ShowMessageText(
        MessageKind::Warning, MessageButtons::Ok,
        QStringLiteral("Calculation done, but it failed for: %1.\n\nSee the report for details. Click OK to continue...")
            .arg(FailedComponents.join(QStringLiteral(", "))));
  SetRunning(false);

  QStringList memo{QString(31, ' ') + kResultsHeading, QString()};
  // Each engine run removes this file before starting, so the time shown is that of the last
  // engine run's output. It is left blank if no file was produced.
  const QFileInfo report(WorkFile(QStringLiteral("Sstate.tab")));
  const QString created = report.exists() ? QLocale().toString(report.lastModified(), QLocale::ShortFormat) : QString();
  memo << QStringLiteral("Report created on ") + created << QString();
  ReportMemo->setToolTip(created);
  memo << QStringLiteral("CABLE ID   : ") + CableRecord.value(design::IdCab).toString()
       << QStringLiteral("CABLE TITLE: ") + CableRecord.value(design::CabTitle).toString() << QString() << QString();
  // The engine's cable number lines are left out, as the memo carries its own cable ID and title
  // above.
  for (const QString& line : ReportLines)
    if (!line.contains(QLatin1String("CABLE NO."))) memo << line;
  ReportMemo->setPlainText(memo.join('\n'));
}

// Returns the first file in the work folder whose name matches in any letter case. Without a match
// it returns the path for the name as given, so callers can still test for it or remove it.
QString TShortCircuitCalculationForm::WorkFile(const QString& name) const {
  // The engine names its files in capitals; any letter case is the same file.
  const QDir folder(workFolder_);
  for (const QString& entry : folder.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
  return folder.filePath(name);
}

// Runs the engine on the deck just written and waits in a local event loop until the calculation's
// Tag is 0. Returns true only if the report exists and reads without an error.
bool TShortCircuitCalculationForm::RunEngineForComponent(int componentRow) {
  calculation_.SetExecutionForm(nullptr);
  calculation_.SetDeckStatus(1);
  // Both go, so a dead engine never leaves the previous component's results behind.
  QFile::remove(WorkFile(QStringLiteral("Sstate.tab")));
  QFile::remove(WorkFile(QStringLiteral("Sstate.wrn")));
  // The calculation object is shared with the code that opened the dialog, so its own timeout is
  // put back after the wait.
  const auto previousTimeout = calculation_.RunTimeout();
  calculation_.SetRunTimeout(RunTimeout);
  calculation_.SetHiddenRun(true);
  calculation_.SelectSteadyStateEngine();
  calculation_.StartEngineRun();
  platform::ui::SetScreenCursor(platform::ui::CursorHourGlass);

  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(20);
  connect(&poll, &QTimer::timeout, &loop, [&] {
    if (calculation_.Tag == 0) loop.quit();
  });
  poll.start();
  // User input is held back during the wait, so the dialog cannot be closed or used while the
  // engine runs; timers still fire, which the poll depends on. The loop is skipped if Tag is
  // already 0.
  if (calculation_.Tag != 0) loop.exec(QEventLoop::ExcludeUserInputEvents);
  poll.stop();
  calculation_.SetRunTimeout(previousTimeout);
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);

  const QString name = QString::fromLatin1(kRowNames[componentRow - 1]);
  // The time waited is what marks a run as timed out; whatever report it left is then not read.
  if (clock.elapsed() >= RunTimeout.count()) {
    platform::ui::ShowMessageText(
        MessageKind::Error, MessageButtons::Ok,
        QStringLiteral("The short circuit calculation of the component '%1' took too long and was stopped.")
            .arg(name));
    // The empty path makes ReadComponentReport add only the separator, so the report keeps a break
    // for this component.
    ReadComponentReport(componentRow, QString(), ReportLines);
    return false;
  }
  const QString report = WorkFile(QStringLiteral("Sstate.tab"));
  const bool read = ReadComponentReport(componentRow, report, ReportLines);
  return read && QFileInfo::exists(report);
}

// Appends one component's block to lines and reports success. Everything before the results
// heading is skipped; at the heading the status file decides whether the rest is copied or
// replaced by an error text. A file that cannot be opened, a missing heading or a nonzero status
// gives false.
bool TShortCircuitCalculationForm::ReadComponentReport(int componentRow, const QString& reportPath,
                                                       QStringList& lines) {
  bool ok = true;
  QFile report(reportPath);
  if (!reportPath.isEmpty() && report.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&report);
    in.setEncoding(QStringConverter::Latin1);
    bool taking = false;
    while (!in.atEnd()) {
      const QString line = in.readLine();
      if (taking) {
        lines.append(line);
        continue;
      }
      if (!line.contains(QLatin1String(kResultsHeading))) continue;
      lines.append(QStringLiteral("COMPONENT CALCULATED: ") + kReportNames[componentRow - 1]);
      QFile warning(WorkFile(QStringLiteral("Sstate.wrn")));
      // The code is 0 both for a real zero and for a file that is missing or unreadable, so this
      // flag is needed to tell success from no status.
      bool known = false;
      int code = 0;
      if (warning.open(QIODevice::ReadOnly | QIODevice::Text)) code = warning.readLine().trimmed().toInt(&known);
      if (known && code == 0) {
        taking = true;
        continue;
      }
      // A missing or unreadable status counts as an error of this component.
      ok = false;
      lines << QString() << QStringLiteral("   ERROR OCCURED DURING SHORT CIRCUIT CALCULATION!") << QString()
            << QString();
      // The known codes add a line on what the cable lacks; any other code leaves just the general
      // error text.
      switch (code) {
        case 41000: lines << QStringLiteral("     NO CONC. NEUTRAL PRESENT BUT REQUESTED"); break;
        case 41001: lines << QStringLiteral("     NO SHEATH PRESENT BUT REQUESTED"); break;
        case 41002: lines << QStringLiteral("     NO SHEATH REINFORCEMENT PRESENT BUT REQUESTED"); break;
        case 41003: lines << QStringLiteral("     NO ARMOUR PRESENT BUT REQUESTED"); break;
        case 41004:
          lines << QStringLiteral("     CABLE CONSTRUCTION NOT COMPLETE")
                << QStringLiteral("     MISSING EITHER JACKET OR SERVING");
          break;
        default: break;
      }
      // Leaves the reading loop, so the engine's lines after the heading are not copied for a
      // failed component.
      break;
    }
    if (!taking && ok) ok = false;  // no results heading: nothing was calculated
  } else {
    ok = false;
  }
  // Added after success and failure alike, which keeps the blocks of successive components apart.
  lines << QString() << QString(151, '-') << QString();
  return ok;
}

// ---- Pipe data, Save, Print ----

void TShortCircuitCalculationForm::EnterPipeDataButtonClick() {
  // Declared before the pipe form, which is given a reference to it, and therefore destroyed after
  // it.
  dialogs::TSpecificCustomDataForm custom(this);
  dialogs::TSpecDataForm pipe(custom, this);
  pipe.SetPipeDataMode(CableRecord);
  if (pipe.exec() != QDialog::Accepted) return;
  // Accepted values go into CableRecord at once and not on OK, so the next Calculate already finds
  // them.
  CableRecord[kPipeCoatingItem] = pipe.GetPipeCoatingMaterial();
  CableRecord[design::ShCctPipeCoatingCustomRhj] = pipe.GetPipeCoatingRHJ();
  CableRecord[design::ShCctPipeFactor] = pipe.GetPipeFactor();
  CableRecord[design::ShCctInsideDuctDiam] = pipe.GetPipeInsideDiameter();
  CableRecord[design::ShCctOutsideDuctDiam] = pipe.GetPipeOutsideDiameter();
  CableRecord[design::ShCctOverallDuctDiam] = pipe.GetPipeOverallDiameter();
  CableRecord[design::ShCctPipeMaterial] = pipe.GetPipeMaterial();
}

void TShortCircuitCalculationForm::SaveButtonClick() {
  QString name;
  // When this callback is set it supplies the name and no file dialog opens. An empty name from
  // either way means nothing is saved.
  if (AskSaveFileName) {
    name = AskSaveFileName(SaveFolder, lastSaveName_);
  } else {
    QFileDialog dialog(this, QStringLiteral("Save short circuit report as"), SaveFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("TXT files (*.txt)"));
    if (!lastSaveName_.isEmpty()) dialog.selectFile(lastSaveName_);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) name = dialog.selectedFiles().front();
  }
  if (name.isEmpty()) return;
  // The comparison is made in lower case, so "Report.TXT" is kept as it is and "report" becomes
  // "report.txt".
  if (!name.toLower().contains(QLatin1String(".txt"))) name += QStringLiteral(".txt");
  // Remembered before the file is opened, so the name is offered again even if writing fails.
  lastSaveName_ = name;
  QFile file(name);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Cannot write the report to '%1': %2").arg(name, file.errorString()));
    return;
  }
  QTextStream out(&file);
  out.setEncoding(QStringConverter::Latin1);
  out << ReportMemo->toPlainText() << "\n\n";
  // Pushes the stream's buffered text into the file, so that the error check below also covers the
  // last part written.
  out.flush();
  if (file.error() != QFileDevice::NoError)
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Cannot write the report to '%1': %2").arg(name, file.errorString()));
}

void TShortCircuitCalculationForm::PrintButtonClick() {
  QPrinter& printer = platform::ui::SharedPrinter();
  if (!platform::ui::RunPrintDialog(this, printer)) return;
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // A fixed-pitch font keeps the table columns of the report aligned on paper.
  painter.setFont(QFont(QStringLiteral("Courier"), 9));
  const int lineHeight = painter.fontMetrics().height();
  const int pageHeight = painter.viewport().height();
  int y = lineHeight;
  for (const QString& line : ReportMemo->toPlainText().split('\n')) {
    if (y + lineHeight > pageHeight) {
      printer.newPage();
      y = lineHeight;
    }
    // The y passed to drawText is the baseline, so the ascent is added to place the top of the
    // text at y.
    painter.drawText(0, y + painter.fontMetrics().ascent(), line);
    y += lineHeight;
  }
  painter.end();
}

}  // namespace velcor::libraries
