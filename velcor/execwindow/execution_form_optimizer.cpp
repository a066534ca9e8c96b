// The duct-bank optimiser in the window's edit mode: the run of `rovalin`
// over the execution's deck, the placements of its result file shown one at
// a time, and on Apply the cable types split per circuit and the bonding
// options of the shown placement.

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <optional>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTextStream>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/core/text_files.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execwindow/ductbank_optimizer_form.h"
#include "velcor/execwindow/engine_status.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/execwindow/optimize_cables_positions_form.h"
#include "velcor/execwindow/work_folder.h"

namespace velcor::execwindow {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

// Types from this one on concern a single circuit, whose number is added to the hint shown during
// the run.
constexpr int kSpecificCircuitType = 12;
// A bonding option up to this one, together with touching cables, makes NeedsCableTypePerCircuit
// ask for one type per circuit.
constexpr int kLastBondingForSplit = 2;
constexpr int kOwnBondingFrom = 12;  // bonding options the optimiser leaves alone
constexpr int kIdWidth = 10;
const QString kResultFile = QStringLiteral("rovalin.dat");
const QString kErrorFile = QStringLiteral("Rovalin.err");
// The steady-state engine's status file: the code of a run that rated nothing.
const QString kEngineStatusFile = QStringLiteral("SState.wrn");
// The last line of the message log of a run that reached its end.
const QString kSuccessLine = QStringLiteral("Program completed successfully.");
// Searched for in the tool tip to tell that the closing sentence is already there. It must stay
// part of the text ShowOptimizerConfiguration adds, or the sentence would be added again with each
// placement shown.
const QString kApplyNote = QStringLiteral("Click APPLY");
// Less room than this on the optimiser's disk counts as full, as the optimiser counts it.
constexpr std::uint64_t kNearlyFullDiskBytes = 64 * 1024;
const QString kFullDisk = QStringLiteral("the disk is full");

// A run of blanks counts as one separator. The parts of a result line are found by their index, so
// an empty part would shift those behind it.
QStringList BlankSeparated(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Turns a position such as "2,3," into "2,3", the form of the keys in DuctKeys.
QString WithoutTrailingComma(QString part) {
  if (part.endsWith(QLatin1Char(','))) part.chop(1);
  return part;
}

// The id with a suffix, the id shortened so that both fit in 10 characters.
QString IdWithSuffix(const QString& id, const QString& suffix) {
  // The suffix is kept whole and the id gives way: "CABLE12345" with "_1" keeps 8 characters and
  // becomes "CABLE123_1". Ids alike in those first characters can come out the same, so
  // SplitCircuitDesigns tests the result and counts on.
  return id.trimmed().left(kIdWidth - suffix.size()) + suffix;
}

// The optimiser writes its files in upper case or mixed case; they are found
// whatever the letter case of their names.
QString NativeName(const QString& path) { return QString::fromStdString(platform::os::NativePath(path.toStdString())); }

// A file that cannot be opened reads the same as an empty one, so to the callers a missing log
// means nothing was logged.
QString FileText(const QString& path) {
  QFile file(NativeName(path));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  return QString::fromLocal8Bit(file.readAll()).trimmed();
}

void DeleteRunFile(const QString& path) { platform::os::DeleteFile(path.toStdString()); }

}  // namespace

// Builds the row hidden; ShowOptimizerRow brings it up. BottomPanel and the optimiser's menu
// action and tool button must exist already. The ampacity list and the progress label share one
// place, 285 to 375, so a run hides the list before it shows the label.
void TExecutionForm::CreateOptimizerControls() {
  connect(DuctbankOptimizer, &QAction::triggered, this, [this] { DuctbankOptimizerClick(); });
  connect(DuctbankOptimizerSpeedButton, &QToolButton::clicked, this,
          &TExecutionForm::DuctbankOptimizerSpeedButtonClick);
  const auto button = [this](QPushButton*& b, const char* name, const QString& text, int left, int width) {
    b = new QPushButton(text, BottomPanel);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 4, width, 25);
    b->setVisible(false);
  };
  button(DuctbankOptimizerButton, "DuctbankOptimizerButton", QStringLiteral("&Run Ductbank Optimizer"), 5, 150);
  button(DuctbankOptimizeCablesPositionButton, "DuctbankOptimizeCablesPositionButton",
         QStringLiteral("Con&figure Optimizer"), 160, 120);
  button(DuctbankPreviousButton, "DuctbankPreviousButton", QStringLiteral("&Previous"), 380, 70);
  button(DuctbankNextButton, "DuctbankNextButton", QStringLiteral("&Next"), 455, 70);
  DuctbankAmpacityCB = new QComboBox(BottomPanel);
  DuctbankAmpacityCB->setObjectName(QStringLiteral("DuctbankAmpacityCB"));
  DuctbankAmpacityCB->setGeometry(285, 4, 90, 25);
  // A bank lists up to millions of placements: the list's size is its place in
  // the row, never measured over its items.
  DuctbankAmpacityCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  DuctbankAmpacityCB->setVisible(false);
  DuctbankOptimizerProgressLabel = new QLabel(BottomPanel);
  DuctbankOptimizerProgressLabel->setObjectName(QStringLiteral("DuctbankOptimizerProgressLabel"));
  DuctbankOptimizerProgressLabel->setGeometry(285, 4, 90, 25);
  DuctbankOptimizerProgressLabel->setVisible(false);
  OptimizerProgressTimer = new QTimer(this);
  OptimizerProgressTimer->setInterval(1000);
  connect(OptimizerProgressTimer, &QTimer::timeout, this, &TExecutionForm::ShowOptimizerProgress);
  connect(DuctbankOptimizerButton, &QPushButton::clicked, this, &TExecutionForm::DuctbankOptimizerButtonClick);
  connect(DuctbankPreviousButton, &QPushButton::clicked, this, &TExecutionForm::DuctbankPreviousButtonClick);
  connect(DuctbankNextButton, &QPushButton::clicked, this, &TExecutionForm::DuctbankNextButtonClick);
  // The activated signal comes from the user's choice alone. Code that calls setCurrentIndex
  // therefore has to call ShowOptimizerConfiguration itself, as Previous, Next and the reading of
  // results do.
  connect(DuctbankAmpacityCB, &QComboBox::activated, this, &TExecutionForm::DuctbankAmpacityCBChange);
  connect(DuctbankOptimizeCablesPositionButton, &QPushButton::clicked, this,
          &TExecutionForm::DuctbankOptimizeCablesPositionButtonClick);
}

void TExecutionForm::DuctbankOptimizerSpeedButtonClick() {
  int code = 0;
  if (!CheckExecutionData(code, true)) return;
  // Before the edit mode keeps its copy of the cables, so Cancel keeps what a
  // bank change cleared.
  ForgetOptimizerWorkOfAnotherBank();
  // Set before the edit mode is entered, so that the mark is in place when EditCablesPositionClick
  // runs.
  DuctbankOptimizerSpeedButton->setProperty("Tag", 1);
  EditCablesPositionClick();
}

// Placements are valid for one bank only: id, grid, duct sizes and each duct's centre must agree.
// Lengths may differ by the tolerance, so rounding alone does not discard a run. The numbers of
// centres are compared before the loop, which indexes both lists.
bool TExecutionForm::OptimizerBank::SameBank(const OptimizerBank& other) const {
  constexpr double kSamePlace = 1e-6;  // m
  const auto near = [](double a, double b) { return std::abs(a - b) <= kSamePlace; };
  if (id != other.id || !SameGrid(other) || centres.size() != other.centres.size() || !near(inside, other.inside) ||
      !near(outside, other.outside))
    return false;
  for (qsizetype i = 0; i < centres.size(); ++i)
    if (!near(centres.at(i).x(), other.centres.at(i).x()) || !near(centres.at(i).y(), other.centres.at(i).y()))
      return false;
  return true;
}

// Takes a copy of the bank's values, so later edits do not alter a remembered bank. The loop stops
// at the shorter of the duct count and the stored positions, and a bank with positions missing
// then differs by its number of centres.
TExecutionForm::OptimizerBank TExecutionForm::CurrentOptimizerBank() const {
  OptimizerBank bank;
  bank.id = Read(GeneralData, general::DuctbankId).trimmed();
  bank.rows = Read(GeneralData, general::TotRow);
  bank.columns = Read(GeneralData, general::TotCol);
  bank.inside = Read(GeneralData, general::DuctInsideDiameter);
  bank.outside = Read(GeneralData, general::DuctOutsideDiameter);
  for (int d = 0; d < GetDuctCount() && d < DuctPositions.size(); ++d) {
    const QVariantList entry = DuctPositions.at(d).toList();
    bank.centres.append(QPointF(Read(entry, duct::X), Read(entry, duct::Y)));
  }
  return bank;
}

// Drops the lines, the list and the bank they belong to together. An unset bank means there is
// nothing to compare with, and the checks elsewhere then let the work go on.
void TExecutionForm::ClearOptimizerResults() {
  OptimizerResultLines.clear();
  CurrentOptimizerResult = 0;
  CableTypeRenames.clear();
  OptimizerResultsBank.reset();
  DuctbankAmpacityCB->clear();
  DuctbankAmpacityCB->setVisible(false);
  DuctbankPreviousButton->setEnabled(false);
  DuctbankNextButton->setEnabled(false);
  // No "Click APPLY" under the drawing for placements that are gone.
  DuctbankOptimizerButton->setToolTip(QString());
  DuctbankOptimizerButton->setProperty("Tag", 0);
}

// Turns lists such as "3,7," into "All" and returns whether there was one. Without a list the
// execution is neither stored again nor marked modified, so its results survive.
bool TExecutionForm::ClearAllowedDucts() {
  QVariantList table = execution::CableTableOf(GeneralData);
  bool cleared = false;
  for (const int o : execution::CableOffsets(table)) {
    // Duct numbers, each followed by ","; the bare words name no duct.
    if (!Read(table, cable::At(o, cable::Positions)).contains(QLatin1Char(','))) continue;
    Write(table, cable::At(o, cable::Positions), QStringLiteral("All"));
    cleared = true;
  }
  if (!cleared) return false;
  GeneralData[general::CableTable] = table;
  SetModified();
  return true;
}

// Keeps two memories apart. Rated placements need the very same bank, while the lists of allowed
// ducts need only the same grid, since they hold duct numbers. Moving the bank thus drops the
// placements and keeps the lists.
void TExecutionForm::ForgetOptimizerWorkOfAnotherBank() {
  const OptimizerBank bank = CurrentOptimizerBank();
  QStringList told;
  if (OptimizerResultsBank && !OptimizerResultsBank->SameBank(bank)) {
    if (!OptimizerResultLines.isEmpty())
      told.append(QStringLiteral("The duct bank has changed since the optimizer rated its placements: they are "
                                 "cleared. Run the optimizer again for this bank."));
    ClearOptimizerResults();
  }
  // A list's duct numbers are places of the grid it was picked on; a number
  // past this bank's ducts was picked on another bank, whenever it changed.
  bool otherGrid = OptimizerListsBank && !OptimizerListsBank->SameGrid(bank);
  // Duct numbers count from 0: a bank of 3 rows and 4 columns has 0 to 11, so 12 gives away a list
  // from another grid. Words such as "All" are not numeric and are passed over.
  const QVariantList table = execution::CableTableOf(GeneralData);
  for (const int o : execution::CableOffsets(table))
    for (const QString& number : Read(table, cable::At(o, cable::Positions)).split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (bool numeric = false; number.trimmed().toInt(&numeric) >= bank.rows * bank.columns && numeric) otherGrid = true;
  if (otherGrid && ClearAllowedDucts())
    told.append(QStringLiteral("The duct bank's rows and columns have changed since the cables' allowed ducts were "
                               "chosen: they are cleared, and every cable may take any duct again."));
  // Remembered even when nothing was cleared, so the next check compares with this bank and the
  // same change is not told twice.
  OptimizerListsBank = bank;
  if (!told.isEmpty())
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, told.join(QStringLiteral("\n\n")));
}

void TExecutionForm::ShowOptimizerRow(bool show) {
  // Comes first because it may empty the list, whose count decides below whether the list and the
  // two arrows are offered.
  if (show) ForgetOptimizerWorkOfAnotherBank();
  for (QWidget* w : std::initializer_list<QWidget*>{DuctbankOptimizerButton, DuctbankOptimizeCablesPositionButton,
                                                    DuctbankPreviousButton, DuctbankNextButton})
    w->setVisible(show);
  DuctbankAmpacityCB->setVisible(show && DuctbankAmpacityCB->count() > 0);
  if (!show) {
    DuctbankOptimizerButton->setProperty("Tag", 0);
    return;
  }
  const int index = DuctbankAmpacityCB->currentIndex();
  DuctbankPreviousButton->setEnabled(DuctbankAmpacityCB->count() > 0 && index > 0);
  DuctbankNextButton->setEnabled(DuctbankAmpacityCB->count() > 1 && index < DuctbankAmpacityCB->count() - 1);
  // Shows the chosen placement again when the row returns. The test is for isHidden, which reports
  // the list's own state even while its window is not on the screen.
  if (!DuctbankAmpacityCB->isHidden()) DuctbankAmpacityCBChange();
}

bool TExecutionForm::DuctbankOptimizerClick() {
  TDuctbankOptimizerForm dialog(*this, QStringLiteral("&Ok"), this);
  return dialog.exec() == QDialog::Accepted;
}

void TExecutionForm::DuctbankOptimizerButtonClick() {
  {
    // The dialog has a block of its own, so it is gone before the run is prepared. Leaving it
    // without Go changes no results here.
    TDuctbankOptimizerForm dialog(*this, QStringLiteral("&Go"), this);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  ForgetOptimizerWorkOfAnotherBank();
  ClearOptimizerResults();
  // The placements of this run belong to the bank its deck is written from.
  OptimizerResultsBank = CurrentOptimizerBank();
  // On a common installation the engines are first copied to the user's own work folder.
  if (execution::IsCommonInstallation())
    CopyEnginesToWorkDir(PrepareWorkFolder(ExecutionWindowNeighboursService()->CurrentUserId()));
  const QString folder = WorkFolder();
  // An earlier run's result file would end the wait for this one at once.
  DeleteRunFile(folder + kResultFile);
  DeleteRunFile(folder + kErrorFile);
  // An earlier solve's code must not be taken for this run's.
  DeleteRunFile(folder + kEngineStatusFile);
  // An exit code left from a failed run would make OptimizerFailureText report this one as failed
  // too.
  OptimizerExitCode.reset();
  // The result file names ducts by row and column; the keys that turn them back into duct numbers
  // are built for the bank as it is now.
  BuildDuctKeys();
  const int type = Read(GeneralData, general::OptiCalc);
  QString hint = TDuctbankOptimizerForm::TypeText(type);
  if (type >= kSpecificCircuitType) hint += QStringLiteral(" #") + QString::number(Read(GeneralData, general::OptiCircNo));
  DuctbankOptimizerButton->setProperty("Tag", 1);
  DuctbankOptimizerButton->setToolTip(hint);
  DrawStatusText(true);

  execution::TCalculationForm& calculation = SolveNeighboursService()->CalculationForm();
  calculation.setWindowTitle(QStringLiteral("Ductbank Optimizer Calculation in progress..."));
  calculation.StudyLabel->setText(toolTip());
  calculation.ExecutionLabel->setText(GetExecutionTitle());

  // Equally loaded runs use one cable type, the first cable's.
  const bool equal = Read(GeneralData, general::ModeCalc) == 1;
  QVariantList table = execution::CableTableOf(GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  // The first such run fixes the reference type and clears the flag, so later runs keep it instead
  // of taking whatever the first cable has by then. Without cables the flag stays set for a run
  // that has some.
  if (FreshOptimizerReference && equal && !offsets.isEmpty()) {
    EqualLoadCableId = Read(table, cable::At(offsets.first(), cable::IdCab));
    FreshOptimizerReference = false;
  }
  QStringList ids;
  GetCableIds(ids);
  // With types A and B and A on the first cable, both rows get A. The table goes back into the
  // general data before WriteInputDeck, so the deck is written from the single type.
  if (!FreshOptimizerReference && ids.size() > 1 && equal) {
    for (const int o : offsets) Write(table, cable::At(o, cable::IdCab), EqualLoadCableId);
    GeneralData[general::CableTable] = table;
  }

  execution::TSimulation simulation;
  simulation.SetParameterSetIndex(ParameterSetIndex);
  simulation.WriteInputDeck(type, ContingencyList);
  calculation.SetDeckStatus(simulation.GetDeckStatus());
  calculation.SetExecutionForm(this);
  // Keeps a second run, Apply and Close out of reach while the optimiser works.
  // EnableOptimizerButtons releases them, apart from Previous and Next, whose state depends on the
  // placements found.
  for (QWidget* w : std::initializer_list<QWidget*>{DuctbankPreviousButton, DuctbankNextButton,
                                                    DuctbankOptimizeCablesPositionButton, DuctbankOptimizerButton,
                                                    ApplyButton, CloseButton})
    w->setEnabled(false);
  DuctbankAmpacityCB->setVisible(false);
  // A run of a large bank takes a while: greyed buttons alone looked like a hang.
  OptimizerRunClock.start();
  // The clock is already started here, because a valid clock is what makes the label visible. This
  // call shows the time at once instead of after the timer's first second.
  ShowOptimizerProgress();
  OptimizerProgressTimer->start();
  calculation.StartOptimizer();
}

// The clock doubles as the sign that a run is on: invalid hides the label. After 125 seconds the
// text is "Running 2:05"; past an hour the minutes simply go on counting.
void TExecutionForm::ShowOptimizerProgress() {
  const bool running = OptimizerRunClock.isValid();
  DuctbankOptimizerProgressLabel->setVisible(running);
  if (!running) return;
  // Minutes and seconds: short enough for the list's place beside Previous.
  const qint64 seconds = OptimizerRunClock.elapsed() / 1000;
  DuctbankOptimizerProgressLabel->setText(
      QStringLiteral("Running %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

void TExecutionForm::EnableOptimizerButtons() {
  OptimizerProgressTimer->stop();
  // Must come before ShowOptimizerProgress, which hides the label only for an invalid clock.
  OptimizerRunClock.invalidate();
  ShowOptimizerProgress();
  for (QWidget* w : std::initializer_list<QWidget*>{DuctbankOptimizeCablesPositionButton, DuctbankOptimizerButton,
                                                    ApplyButton, CloseButton})
    w->setEnabled(true);
  // An optimiser that failed says why in its error file; no list is shown.
  if (!core::FileExists(WorkFolder() + kResultFile)) {
    // An empty text means neither the exit code nor the log tells of a failure, and then no box
    // opens.
    const QString error = OptimizerFailureText();
    if (!error.isEmpty()) platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, error);
  }
}

namespace {

// The log's lines, each trimmed, the empty ones left out.
QStringList LogLines(const QString& log) {
  // Trimming also takes the carriage return off a line, so that the last line can be compared with
  // kSuccessLine exactly.
  QStringList lines;
  for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
  return lines;
}

}  // namespace

QString TExecutionForm::OptimizerNoteText() const {
  // Past this test the log is empty or ends with the success line, so the last line can be dropped
  // and what remains are the notes. A log of the success line alone gives an empty text.
  if (!OptimizerFailureText().isEmpty()) return QString();
  QStringList notes = LogLines(FileText(WorkFolder() + kErrorFile));
  if (!notes.isEmpty()) notes.removeLast();
  return notes.join(QLatin1Char('\n'));
}

// Either sign is enough: an exit code other than 0, or a log whose last line is not the success
// line. With no code and no log nothing counts as failed, and the result is empty.
QString TExecutionForm::OptimizerFailureText() const {
  const QString log = FileText(WorkFolder() + kErrorFile);
  // A good run ends with the success line; the notes before it are no failure.
  const QStringList lines = LogLines(log);
  const bool failed = (OptimizerExitCode.has_value() && *OptimizerExitCode != 0) ||
                      (!lines.isEmpty() && lines.last() != kSuccessLine);
  if (!failed) return QString();
  // The log's counts ("20 247 500") are kept whole on their lines in the box.
  static const QRegularExpression kGroupSpace(QStringLiteral("(\\d) (?=\\d{3}(?!\\d))"));
  // Without a log it is the exit code that told of the failure, so the code is shown. In the other
  // case "20 247 500" gets both its blanks replaced, while "5 1234" keeps its own, as four digits
  // follow.
  const QString text = log.isEmpty()
                           ? QStringLiteral("The ductbank optimizer ended with code %1.").arg(OptimizerExitCode.value_or(-1))
                           : QString(log).replace(kGroupSpace, QStringLiteral("\\1\u00A0"));
  // The optimiser's log names the engine's code itself when the engine stopped it.
  const QString engine = EngineStopText();
  // The engine's reason is added only when the log does not contain it already, so it is not told
  // twice.
  QString told = engine.isEmpty() || log.contains(engine) ? text : text + QStringLiteral("\n\n") + engine;
  // A disk still full when the optimiser ended kept its log from saying so.
  const std::optional<std::uint64_t> room = platform::os::FreeDiskBytes(WorkFolder().toStdString());
  // Free space that could not be found out is not taken for a full disk.
  if (room && *room < kNearlyFullDiskBytes && !log.contains(kFullDisk))
    told += QStringLiteral("\n\nThe disk of the optimizer's folder %1 is full: its messages may be cut short.")
                .arg(QDir::toNativeSeparators(WorkFolder()));
  return told;
}

QString TExecutionForm::EngineStopText() const {
  return SteadyStateStopText(FileText(WorkFolder() + kEngineStatusFile).split(QLatin1Char('\n')));
}

// The keys run row by row, so a key's index is the duct's number. With 2 rows and 3 columns the
// list is 1,1 1,2 1,3 2,1 2,2 2,3, and "2,1" is duct 3. Rows and columns count from 1, duct
// numbers from 0.
void TExecutionForm::BuildDuctKeys() {
  DuctKeys.clear();
  const int rows = Read(GeneralData, general::TotRow);
  const int columns = Read(GeneralData, general::TotCol);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) DuctKeys.append(QStringLiteral("%1,%2").arg(r).arg(c));
}

// Takes the part before the first comma and cuts it after the first digit behind the point:
// "512.37, 1,1," gives "512.3". It is cut, not rounded. A rating without a point stays whole.
QString TExecutionForm::OptimizerAmpacityText(const QString& line) {
  QString text = line.section(QLatin1Char(','), 0, 0);
  const int point = static_cast<int>(text.indexOf(QLatin1Char('.')));
  if (point >= 0) {
    for (int i = point + 1; i < text.size(); ++i) {
      if (text.at(i).isDigit()) {
        text.truncate(i + 1);
        break;
      }
    }
  }
  return text.trimmed();
}

void TExecutionForm::ReadOptimizerResults(int deckStatus) {
  // Placements read without a run of this window's (the network solver's) are the bank's as it is.
  if (!OptimizerResultsBank) OptimizerResultsBank = CurrentOptimizerBank();
  // The tag holds how many parts of a line come before the bonding numbers: the rating and one
  // position per counted cable. With a deck status of 3 it is 4: part 0 is the rating, 1 to 3 are
  // positions, and bonding starts at part 4.
  DuctbankAmpacityCB->setProperty("Tag", deckStatus + 1);
  const QString error = OptimizerFailureText();
  QFile file(NativeName(WorkFolder() + kResultFile));
  CurrentOptimizerResult = 0;
  OptimizerResultLines.clear();
  DuctbankAmpacityCB->clear();
  // The lines and the list are already emptied here, so after a failure no earlier placement can
  // be chosen.
  if (!error.isEmpty()) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, error);
    ShowOptimizerRow(IsOptimizerMode());
    return;
  }
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QStringLiteral("append from file failed"));
    return;
  }
  QTextStream in(&file);
  QStringList ampacities;
  while (!in.atEnd()) {
    QString line = in.readLine();
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    // Blank lines get neither a stored line nor a list entry, so an index in the list is also the
    // index of its line.
    if (line.isEmpty()) continue;
    OptimizerResultLines.append(line);
    ampacities.append(OptimizerAmpacityText(line) + QStringLiteral(" A"));
  }
  // Added at once: a million placements one by one took seconds more.
  DuctbankAmpacityCB->addItems(ampacities);
  if (OptimizerResultLines.isEmpty()) {
    DuctbankAmpacityCB->setVisible(false);
    DuctbankPreviousButton->setEnabled(false);
    DuctbankNextButton->setEnabled(false);
    // Every configuration is listed, so an empty list means the engine rated none, or there was none.
    const QString engine = EngineStopText();
    platform::ui::ShowMessageText(engine.isEmpty() ? MessageKind::Warning : MessageKind::Error, MessageButtons::Ok,
                                  engine.isEmpty() ? QStringLiteral("The optimizer found no cable configuration.") : engine);
    return;
  }
  DuctbankAmpacityCB->setVisible(true);
  DuctbankNextButton->setEnabled(DuctbankAmpacityCB->count() > 1);
  DuctbankAmpacityCB->setCurrentIndex(0);
  DuctbankPreviousButton->setEnabled(false);
  // Comes after the arrows are set, because it may disable them or hide the list when the first
  // line does not fit the execution.
  ShowOptimizerConfiguration();
  // The list holds the ratings alone: what was left out is told.
  if (const QString notes = OptimizerNoteText(); !notes.isEmpty())
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, notes);
}

// Places the cables by the current result line in two steps: the whole line is checked first, and
// only then are cables moved, so a refused line leaves the drawing as it was. DuctKeys must have
// been built for this bank.
void TExecutionForm::ShowOptimizerConfiguration() {
  // Placements rated on another bank would put the cables by that bank's duct numbers.
  if (OptimizerResultsBank && !OptimizerResultsBank->SameBank(CurrentOptimizerBank())) {
    ClearOptimizerResults();
    return;
  }
  const int parts = DuctbankAmpacityCB->property("Tag").toInt();
  QStringList positions = BlankSeparated(OptimizerResultLines.value(CurrentOptimizerResult)).mid(0, parts);
  if (!positions.isEmpty()) positions.removeFirst();
  for (QString& p : positions) p = WithoutTrailingComma(p);
  // The line must name one position per cable. If it does not, the arrows and the list are put
  // away and nothing moves.
  if (positions.size() != CableCount()) {
    DuctbankPreviousButton->setEnabled(false);
    DuctbankNextButton->setEnabled(false);
    DuctbankAmpacityCB->setVisible(false);
    return;
  }
  // A position that is no duct of the bank would put a cable nowhere: the
  // whole line is refused and the shown placement stays.
  for (const QString& p : positions) {
    const qsizetype duct = DuctKeys.indexOf(p);
    if (duct >= 0 && duct < GetDuctCount() && duct < DuctPositions.size()) continue;
    platform::ui::ShowMessageText(
        MessageKind::Warning, MessageButtons::Ok,
        QStringLiteral("Optimizer result %1 is not valid: duct %2 is not in the ductbank.")
            .arg(CurrentOptimizerResult + 1)
            .arg(p));
    return;
  }
  QVariantList table = execution::CableTableOf(GeneralData);
  QList<int> order;
  QList<int> last;
  // no
  for (const int o : execution::CableOffsets(table))
    (Read(table, cable::At(o, cable::RefFrac)) == kReferenceOfWhatIfCopy ? last : order).append(o);
  order += last;
  QList<int> taken;
  for (const QString& p : positions) {
    const int duct = static_cast<int>(DuctKeys.indexOf(p));
    // A position named twice uses up no cable, since the next cable is found by the count of ducts
    // taken. For the positions 1,1 1,1 1,2 the first cable goes to 1,1, the second to 1,2, and the
    // third stays where it is.
    if (taken.contains(duct)) continue;
    if (taken.size() >= order.size() || taken.size() >= kMaxCables) break;
    MoveCableToDuct(order.at(taken.size()), duct);
    taken.append(duct);
  }
  // Brings the state of the ducts in line with the moves: those taken are marked as holding, the
  // rest are emptied and lose their value, so none left by the previous placement still looks
  // occupied.
  for (int d = 0; d < GetDuctCount() && d < DuctPositions.size(); ++d) {
    QVariantList entry = DuctPositions.at(d).toList();
    if (entry.size() <= duct::State) entry.resize(duct::State + 1);
    if (taken.contains(d)) {
      Write(entry, duct::State, duct::Holding);
    } else {
      Write(entry, duct::State, 0);
      Write(entry, duct::Value, 0.0);
    }
    DuctPositions[d] = entry;
  }
  RepaintInstallation();
  // The first six characters of the run's hint give way to "C" before the closing words are added.
  // This must happen once per run, so a hint that has the Apply note is left alone while the user
  // browses.
  const QString hint = DuctbankOptimizerButton->toolTip();
  if (!hint.contains(kApplyNote))
    DuctbankOptimizerButton->setToolTip(QStringLiteral("C") + hint.mid(6) +
                                        QStringLiteral(" done. Click APPLY to save changes."));
  DrawStatusText(true);
}

// The arrows are set before the placement is shown, so that ShowOptimizerConfiguration can still
// disable them if the line does not fit.
void TExecutionForm::DuctbankPreviousButtonClick() {
  if (CurrentOptimizerResult <= 0) return;
  --CurrentOptimizerResult;
  DuctbankPreviousButton->setEnabled(CurrentOptimizerResult > 0);
  DuctbankNextButton->setEnabled(DuctbankAmpacityCB->count() > 1);
  DuctbankAmpacityCB->setCurrentIndex(CurrentOptimizerResult);
  ShowOptimizerConfiguration();
}

void TExecutionForm::DuctbankNextButtonClick() {
  // Stops at the last entry; with an empty list the limit is -1 and the click does nothing.
  if (CurrentOptimizerResult >= DuctbankAmpacityCB->count() - 1) return;
  ++CurrentOptimizerResult;
  DuctbankPreviousButton->setEnabled(true);
  DuctbankNextButton->setEnabled(CurrentOptimizerResult < DuctbankAmpacityCB->count() - 1);
  DuctbankAmpacityCB->setCurrentIndex(CurrentOptimizerResult);
  ShowOptimizerConfiguration();
}

void TExecutionForm::DuctbankAmpacityCBChange() {
  // An empty selection has index -1 and is read as the first line.
  CurrentOptimizerResult = std::max(0, DuctbankAmpacityCB->currentIndex());
  ShowOptimizerConfiguration();
  // ShowOptimizerConfiguration hides the list when it rejects the line's length or clears the
  // results. The arrows it disabled must then stay so, hence the return before they are set.
  if (DuctbankAmpacityCB->isHidden()) return;
  const int count = DuctbankAmpacityCB->count();
  if (CurrentOptimizerResult == count - 1) {
    DuctbankPreviousButton->setEnabled(count > 1);
    DuctbankNextButton->setEnabled(false);
  } else {
    DuctbankPreviousButton->setEnabled(CurrentOptimizerResult > 0);
    DuctbankNextButton->setEnabled(true);
  }
}

// Opens the configuration beside the window without blocking it, so whatever must not be used
// meanwhile is disabled here. EndOptimizerConfiguration is the counterpart that undoes it.
void TExecutionForm::DuctbankOptimizeCablesPositionButtonClick() {
  ForgetOptimizerWorkOfAnotherBank();
  ApplyButton->setEnabled(false);
  DuctbankOptimizerButton->setEnabled(false);
  if (!DuctbankAmpacityCB->isHidden()) {
    DuctbankAmpacityCB->setEnabled(false);
    for (QPushButton* b : {DuctbankPreviousButton, DuctbankNextButton}) {
      if (!b->isEnabled()) continue;
      b->setEnabled(false);
      // Marks an arrow that was enabled before. The counterpart enables just the marked ones, so
      // at the first placement Previous does not come back enabled.
      b->setProperty("Tag", 1);
    }
  }
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (companions.IsCompanionShown(*this, CompanionWindow::InstallationData)) {
    companions.HideCompanion(*this, CompanionWindow::InstallationData);
    // Remembers that the window was hidden from here, so that one the user had closed is not
    // opened at the end.
    InstallationDataHiddenForConfiguration = true;
  }
  DuctbankOptimizeCablesPositionButton->setEnabled(false);
  auto* dialog = new TOptimizeCablesPositionsForm(*this, this);
  // Beside the execution window, where the installation data window stands.
  const QRect frame = frameGeometry();
  dialog->move(mapToGlobal(QPoint(frame.width(), 0)));
  // Set before the dialog is shown, so the form already counts as configuring when the dialog
  // appears.
  OptimizerConfiguring = true;
  dialog->show();
}

void TExecutionForm::EndOptimizerConfiguration() {
  if (InstallationDataHiddenForConfiguration) {
    InstallationDataHiddenForConfiguration = false;
    ExecutionWindowCompanionsService()->ShowCompanion(*this, CompanionWindow::InstallationData);
  }
  for (QPushButton* b : {ApplyButton, DuctbankOptimizeCablesPositionButton, DuctbankOptimizerButton}) b->setEnabled(true);
  for (QPushButton* b : {DuctbankPreviousButton, DuctbankNextButton}) {
    if (b->property("Tag").toInt() != 1) continue;
    b->setEnabled(true);
    b->setProperty("Tag", 0);
  }
  if (DuctbankPreviousButton->isEnabled() || DuctbankNextButton->isEnabled()) DuctbankAmpacityCB->setEnabled(true);
}

// True for a type used by at least two circuits, with touching cables and a bonding option up to
// kLastBondingForSplit. A type without specific data is not split.
bool TExecutionForm::NeedsCableTypePerCircuit(const QString& cableId) const {
  const int index = FindSpecificData(cableId);
  if (index < 0 || CircuitCountOfCable(cableId) < 2) return false;
  const QVariantList entry = SpecificData.at(index).toList();
  return Read(entry, specific::Bonding) <= kLastBondingForSplit && Read(entry, specific::Touching) == 1;
}

// The first circuit keeps the id and each further one gets a new id; the number of new ids is
// returned. For "CAB" with rows of circuits 1, 2, 1, 3 the rows become CAB, CAB_1, CAB, CAB_2. The
// designs for the new ids are made later by CreateSplitCableTypes.
int TExecutionForm::SplitCircuitDesigns(const QString& cableId) {
  if (!NeedsCableTypePerCircuit(cableId)) return 0;
  QString suffix = QStringLiteral("_1");
  int counter = 2;
  // The record reads "(CAB),CAB_1,CAB_2,": the old id in brackets, then the new ids, each between
  // commas. CreateSplitCableTypes relies on this form to find a new id and its origin.
  QString renames = QStringLiteral("(") + cableId + QStringLiteral("),");
  QVariantList table = execution::CableTableOf(GeneralData);
  int made = 0;
  int firstCircuit = -1;
  // One id per circuit, whatever the order of its rows: interleaved circuits
  // must not have their phases spread over several types.
  QHash<int, QString> idOfCircuit;
  for (const int o : execution::CableOffsets(table)) {
    if (Read(table, cable::At(o, cable::IdCab)) != cableId) continue;
    const int circuit = Read(table, cable::At(o, cable::Circuit));
    if (firstCircuit < 0) firstCircuit = circuit;
    if (circuit == firstCircuit) continue;
    if (!idOfCircuit.contains(circuit)) {
      QString id = IdWithSuffix(cableId, suffix);
      // Counts on past ids that already have specific data: with CAB_1 in use the circuit gets
      // CAB_2, and the next one starts its search at _3.
      while (FindSpecificData(id) >= 0) {
        suffix = QStringLiteral("_") + QString::number(counter++);
        id = IdWithSuffix(cableId, suffix);
      }
      suffix = QStringLiteral("_") + QString::number(counter++);
      renames += id + QStringLiteral(",");
      ++made;
      idOfCircuit.insert(circuit, id);
    }
    Write(table, cable::At(o, cable::IdCab), idOfCircuit.value(circuit));
  }
  if (made > 0) CableTypeRenames.append(renames);
  GeneralData[general::CableTable] = table;
  return made;
}

// Gives the ids made by SplitCircuitDesigns their own design, specific data and spacing, copied
// from the type they came from. Without renames, or with placements of another bank, nothing
// happens.
void TExecutionForm::CreateSplitCableTypes() {
  if (CableTypeRenames.isEmpty() || (OptimizerResultsBank && !OptimizerResultsBank->SameBank(CurrentOptimizerBank())))
    return;
  Equallyloaded->setChecked(false);
  Temperature->setChecked(false);
  // Circuits now have types of their own, so the execution goes over to unequal loading; the
  // buttons and ModeCalc must say the same.
  Unequallyloaded->setChecked(true);
  Write(GeneralData, general::ModeCalc, 2);
  QStringList ids;
  GetCableIds(ids);
  for (const QString& id : ids) {
    if (FindCableDesign(id) >= 0) continue;
    for (const QString& renames : CableTypeRenames) {
      // The commas on both sides keep CAB_1 from matching inside CAB_10.
      if (!renames.contains(QStringLiteral(",") + id + QStringLiteral(","))) continue;
      // In "(CAB),CAB_1," the closing bracket stands at index 4, so 3 characters from index 1 give
      // "CAB".
      const QString old = renames.mid(1, renames.indexOf(QStringLiteral("),")) - 1);
      const int source = FindCableDesign(old);
      if (source < 0) break;
      QVariantList design = CableDesigns.at(source).toList();
      Write(design, design::IdCab, id);
      // The master id is what the second loop uses to find the entry to copy from.
      Write(design, design::MstrIdCab, old);
      CableDesigns.append(QVariant(design));
      break;
    }
  }
  // Has to run before the copying below, which overwrites an entry found by id and skips ids that
  // have none.
  AddSpecificData(ids, true, false);
  for (const QString& id : ids) {
    const int designIndex = FindCableDesign(id);
    if (designIndex < 0) continue;
    const QString master = Read(CableDesigns.at(designIndex).toList(), design::MstrIdCab);
    const int from = master.isEmpty() || master == id ? -1 : FindSpecificData(master);
    const int to = FindSpecificData(id);
    if (from < 0 || to < 0) continue;
    QVariantList entry = SpecificData.at(from).toList();
    // The copied entry still carries the master's id; without this write a search for the new id
    // would miss it. Spacing is matched by index, so it is copied between the same two places.
    Write(entry, specific::IdCab, id);
    SpecificData[to] = entry;
    if (from < SpacingData.size() && to < SpacingData.size()) SpacingData[to] = SpacingData.at(from);
  }
  // Emptied so that a second Apply does not go through the same renames again.
  CableTypeRenames.clear();
}

// Takes the bonding numbers behind the positions of the shown line, one per cable type in the
// order of GetCableIds. With numbers 2 and 1 and types A, B and C, where B has an option from
// kOwnBondingFrom on, A gets 2, B is passed over without using a number, and C gets 1.
void TExecutionForm::ApplyOptimizerBondingOptions() {
  // The bonding numbers of a placement rated on another bank are not this bank's.
  if (OptimizerResultsBank && !OptimizerResultsBank->SameBank(CurrentOptimizerBank())) return;
  int k = DuctbankAmpacityCB->property("Tag").toInt();
  const QStringList parts = BlankSeparated(OptimizerResultLines.value(CurrentOptimizerResult));
  QStringList ids;
  GetCableIds(ids);
  for (const QString& id : ids) {
    const int index = FindSpecificData(id);
    if (index < 0) continue;
    QVariantList entry = SpecificData.at(index).toList();
    if (Read(entry, specific::Bonding) >= kOwnBondingFrom) continue;
    // A line with fewer bonding numbers than types leaves the others as they were.
    if (k >= parts.size()) break;
    bool number = false;
    QString part = parts.at(k);
    const qsizetype comma = part.indexOf(QLatin1Char(','));
    if (comma >= 0) part.remove(comma, 1);
    const int bonding = part.trimmed().toInt(&number);
    // Moves on before the number is judged, so a part that is no number costs its own type the
    // change but does not shift the types after it.
    ++k;
    if (!number) continue;
    Write(entry, specific::Bonding, bonding);
    SpecificData[index] = entry;
    if (index < SpacingData.size()) {
      // The first spacing state goes to 0 together with the new bonding option; an empty list has
      // no first item to set.
      QVariantList states = SpacingData.at(index).toList();
      if (!states.isEmpty()) states.first() = 0;
      SpacingData[index] = states;
    }
  }
}

}  // namespace velcor::execwindow
