// The per-circuit grids of the transient data dialog: filling them from the
// option's lists, and what typing into them does.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_record.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_data_lists.h"
#include "velcor/loads/transient_data_pages.h"
#include "velcor/loads/transient_data_window.h"
#include "platform/ui/message_service.h"

namespace velcor::loads {
namespace {

// Turns an option's '^' separated lists into grid rows and keeps a row's cells consistent while
// the user types. Filling goes through one shared row loop whose callback writes the cells;
// entries missing from the lists come from the window's record or from fixed defaults. Typing has
// two halves: the key press changes the current cell's text, then the key release reads that text
// and rewrites the cells depending on it. The member freshCell_ decides whether a key replaces the
// cell or extends it. The dialog must be bound to its window before any filling, as the record is
// reached through window_.
constexpr char16_t kEnter = u'\r';
constexpr char16_t kEscape = 0x1B;
constexpr char16_t kBackspace = u'\b';
// Shown where a row has no value in that column. Its hyphen is what GridKeyUp tests for before it
// reads an option 5 cell as a number.
const QString kDash = QStringLiteral("  -");

// Lists belong together by position: entry p of a factor, flag or temperature list describes the
// circuit at position p of the circuit list.
QStringList Entries(const QString& list) {
  QVariantList items;
  core::SplitQuotedToVariantArray(list, QLatin1Char('^'), 0, items);
  QStringList texts;
  for (const QVariant& item : items) texts.append(item.toString());
  return texts;
}

QString CircuitCell(int circuit) { return QStringLiteral("   ") + QString::number(circuit); }
QString FactorCell(const QString& entry) { return core::FormatNumber(entry.trimmed().toDouble(), 4); }
// The fraction is cut off, not rounded: "90.7" shows as 90. Text that is no number gives 0.
QString TemperatureCell(const QString& entry) { return QString::number(static_cast<int>(entry.trimmed().toDouble())); }

// One grid row per listed circuit: `cells` writes the row of circuit c from
// position p of the lists, or from the entries a new circuit gets when a list
// is shorter (a row stored by an older version). The lists number the
// circuits 1 to N; the k-th is the section's k-th circuit number (`numbers`,
// `CircuitNumbersOf`), which the row shows and whose cables give its values
// (circuits numbered 1 and 3 are the lists' 1 and 2).
template <class Cells>
void FillRows(QTableWidget* grid, const QString& circuitList, const QList<int>& numbers, Cells cells) {
  const QStringList circuits = Entries(circuitList);
  grid->setRowCount(0);
  // Rows come out in ascending circuit order whatever the order of the list. With section circuits
  // 1 and 3 and the list "2^1", k = 1 is found at p = 1 and gives the row of circuit 1, then k = 2
  // at p = 0 gives the row of circuit 3.
  for (int k = 1; k <= numbers.size(); ++k) {
    const int p = static_cast<int>(circuits.indexOf(QString::number(k)));
    // A circuit the list doesn't name gets no row, so a row's index can't be used as an index into
    // the section's circuits; its number has to be read from column 0.
    if (p < 0) continue;
    const int row = grid->rowCount();
    grid->insertRow(row);
    cells(row, numbers.at(k - 1), p);
  }
}

bool HasPoint(const QString& text) { return text.contains(QLatin1Char('.')); }

}  // namespace

bool TTransientDataForm::IsKeyAllowed(const QString& text, QChar key, bool wholeSelection) {
  return core::IsNumericKey(text, key, wholeSelection);
}

QString TTransientDataForm::Cell(QTableWidget* grid, int row, int column) const {
  // A cell has no item until something is written to it, so an unwritten cell reads as empty text.
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

void TTransientDataForm::SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  item->setText(text);
  const int option = GridOption(grid);
  // A grid that belongs to none of the options has no page layout to look up, so its cells keep
  // their default flags.
  if (option == 0) return;
  const TransientPageLayout& layout = PageLayout(option);
  // Fixed and emergency-temperature columns cannot be selected.
  if (column < layout.fixedColumns || column == layout.emergencyColumn)
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
}

QList<int> TTransientDataForm::SectionCircuitNumbers() const {
  return execution::CircuitNumbersOf(execution::CableTableOf(window_->Record().GeneralData));
}

// Entry p of a factor list, or the load factor of circuit c when the list is shorter.
QString TTransientDataForm::ListedFactor(const QStringList& values, int p, int c) {
  // A listed entry is shown as stored, without being brought into the allowed range; only the
  // fallback goes through the proposal. Here p is a position in the list while c is the section's
  // own circuit number, and the two can differ.
  return FactorCell(p < values.size() ? values.at(p)
                                      : ProposedFactorEntry(window_->Record().GetCircuitLoadScalingFactor(c)));
}

// Reads the circuits and factors back from the grid, so the rows must already be filled. An option
// without a scaling factor column yields no lines, which clears and hides the note.
void TTransientDataForm::ShowProposalNote(int option, const TransientCircuits& circuits) {
  QLabel* note = proposalNotes_.value(option - 1);
  if (!note) return;
  const int column = ScalingFactorColumn(option);
  const QList<int> numbers = SectionCircuitNumbers();
  QTableWidget* grid = Grid(option);
  QStringList lines;
  for (int row = 0; column >= 0 && row < grid->rowCount(); ++row) {
    const QString circuit = Cell(grid, row, 0).trimmed();
    // The load factors are ordered like the section's circuit numbers, so the number shown in the
    // row is first turned into its position: with circuits 1 and 3, circuit 3 reads entry 1. A
    // circuit that isn't found counts as 1.0.
    const double factor = circuits.loadFactors.value(static_cast<int>(numbers.indexOf(circuit.toInt())), 1.0);
    const double proposed = ProposedFactor(factor);
    // A factor typed or kept by the user is its own.
    if (proposed == factor || Cell(grid, row, column) != FactorEntry(proposed)) continue;
    lines << QStringLiteral("Circuit %1: its load gives a scaling factor of %2, %3 the range allowed (%4 to %5); %6 is "
                            "proposed.")
                 .arg(circuit, FactorEntry(factor), factor < proposed ? "below" : "above",
                      FactorEntry(kSmallestScalingFactor), FactorEntry(kLargestScalingFactor), FactorEntry(proposed));
  }
  note->setText(lines.join(u'\n'));
  note->setVisible(!lines.isEmpty());
}

void TTransientDataForm::FillScaleSolveGrid(const QString& circuits, const QString& participating,
                                            const QString& factors, const QString& temperatures) {
  const QStringList flags = Entries(participating), values = Entries(factors), desired = Entries(temperatures);
  execution::TExecutionRecord& record = window_->Record();
  // A common temperature of 0 means none is set. For a circuit without a listed temperature, a
  // common value of 90 shows 90, while 0 shows the circuit's emergency temperature. A listed entry
  // takes precedence over both.
  const int common = Read(OptionData(1), transient::option1::Temp);
  FillRows(ScaleSolveDataStringGrid, circuits, SectionCircuitNumbers(), [&](int row, int c, int p) {
    const int emergency = record.GetCircuitEmergencyTemperature(c);
    QTableWidget* grid = ScaleSolveDataStringGrid;
    SetCell(grid, row, 0, CircuitCell(c));
    SetCell(grid, row, 1, p < flags.size() ? flags.at(p) : QStringLiteral("YES"));
    SetCell(grid, row, 2, ListedFactor(values, p, c));
    SetCell(grid, row, 3, p < desired.size() ? TemperatureCell(desired.at(p)) : QString::number(common ? common : emergency));
    SetCell(grid, row, 4, QString::number(emergency));
  });
}

// Serves the two options whose grid holds just a circuit and its factor, options 2 and 6.
void TTransientDataForm::FillFactorGrid(QTableWidget* grid, const QString& circuits, const QString& factors) {
  const QStringList values = Entries(factors);
  FillRows(grid, circuits, SectionCircuitNumbers(), [&](int row, int c, int p) {
    SetCell(grid, row, 0, CircuitCell(c));
    SetCell(grid, row, 1, ListedFactor(values, p, c));
  });
}

void TTransientDataForm::FillTempSolveGrid(const QString& circuits, const QString& factors) {
  FillFactorGrid(TempSolveDataStringGrid, circuits, factors);
}

void TTransientDataForm::FillTimeSolveGrid(const QString& circuits, const QString& factors, const QString& temperatures) {
  const QStringList values = Entries(factors), desired = Entries(temperatures);
  execution::TExecutionRecord& record = window_->Record();
  const int common = Read(OptionData(3), transient::option3::Temp);
  FillRows(TimeSolveDataStringGrid, circuits, SectionCircuitNumbers(), [&](int row, int c, int p) {
    const int emergency = record.GetCircuitEmergencyTemperature(c);
    QTableWidget* grid = TimeSolveDataStringGrid;
    SetCell(grid, row, 0, CircuitCell(c));
    SetCell(grid, row, 1, ListedFactor(values, p, c));
    SetCell(grid, row, 2, p < desired.size() ? TemperatureCell(desired.at(p)) : QString::number(common ? common : emergency));
    SetCell(grid, row, 3, QString::number(emergency));
  });
}

void TTransientDataForm::FillTempScaleGrid(const QString& circuits, const QString& participating, const QString& factors) {
  const QStringList flags = Entries(participating), values = Entries(factors);
  FillRows(TempScaleDataStringGrid, circuits, SectionCircuitNumbers(), [&](int row, int c, int p) {
    QTableWidget* grid = TempScaleDataStringGrid;
    SetCell(grid, row, 0, CircuitCell(c));
    // The leading spaces match the text GridKeyUp writes into this column, so a default and a
    // recomputed flag look the same.
    SetCell(grid, row, 1, p < flags.size() ? flags.at(p) : QStringLiteral("   YES"));
    // A missing factor becomes zero here instead of the circuit's load factor, which agrees with
    // the YES default: GridKeyUp also pairs a zero factor with YES.
    SetCell(grid, row, 2, FactorCell(p < values.size() ? values.at(p) : QStringLiteral("0.0")));
  });
}

void TTransientDataForm::FillTimeScaleGrid(const QString& circuits, const QString& factors, const QString& temperatures) {
  const QStringList values = Entries(factors), desired = Entries(temperatures);
  execution::TExecutionRecord& record = window_->Record();
  const int common = Read(OptionData(5), transient::option5::Temp);
  FillRows(TimeScaleDataStringGrid, circuits, SectionCircuitNumbers(), [&](int row, int c, int p) {
    const int emergency = record.GetCircuitEmergencyTemperature(c);
    // The YES or NO of this grid has no list of its own but follows from the factor. A factor of
    // 1.25 with temperature 0 shows NO, the factor and a dash; a factor of 0 with temperature 90
    // shows YES, a dash and 90. A missing factor counts as 0.
    const double factor = p < values.size() ? values.at(p).trimmed().toDouble() : 0.0;
    const int temperature = p < desired.size() ? static_cast<int>(desired.at(p).trimmed().toDouble())
                                               : (common ? common : emergency);
    QTableWidget* grid = TimeScaleDataStringGrid;
    SetCell(grid, row, 0, CircuitCell(c));
    SetCell(grid, row, 1, factor != 0.0 ? QStringLiteral("NO") : QStringLiteral("YES"));
    SetCell(grid, row, 2, factor != 0.0 ? core::FormatNumber(factor, 4) : kDash);
    SetCell(grid, row, 3, temperature != 0 ? QString::number(temperature) : kDash);
    SetCell(grid, row, 4, QString::number(emergency));
  });
}

void TTransientDataForm::FillTempTimeGrid(const QString& circuits, const QString& factors) {
  FillFactorGrid(TempTimeDataStringGrid, circuits, factors);
}

void TTransientDataForm::GridKeyPress(int option, QChar key) {
  QTableWidget* grid = Grid(option);
  const int row = grid->currentRow(), column = grid->currentColumn();
  if (row < 0 || column < 0) return;
  const QString text = Cell(grid, row, column);
  const auto type = [&](QChar typed) {
    // On a fresh cell holding "90", typing 8 and then 5 gives "8" and "85". Backspace instead
    // edits the existing text even when the cell is fresh, leaving "9", and a following 5 gives
    // "95". The min keeps an empty cell from being shortened further.
    QString changed = freshCell_ ? QString() : text;
    if (typed == kBackspace) changed = text.chopped(std::min<qsizetype>(1, text.size()));
    else changed += typed;
    freshCell_ = false;
    SetCell(grid, row, column, changed);
  };
  if (option == 1 && column == 1) {
    // Participation: any text goes in as typed; Enter and Esc stay in the grid.
    if (key == kEnter || key == kEscape) return;
    type(key);
    // The single letter stays in the cell until the key is released, when GridKeyUp expands it to
    // YES or NO.
    if (QStringLiteral("yYnN").contains(key)) OkButton->setEnabled(true);
    return;
  }
  // Minus signs are dropped, so a negative number can't be typed into the numeric columns.
  if (key == u'-') return;
  if (key == kEnter) {
    if (OkButton->isEnabled()) OkButtonClick();
    return;
  }
  if (key == kEscape) {
    CancelButtonClick();
    return;
  }
  // Must come before the whole-number test below, so that in option 3's desired temperature column
  // a comma is refused just as a point is.
  if (option == 3 && key == u',') key = u'.';
  const bool wholeColumn = column == DesiredTemperatureColumn(option);
  // The key is judged against the text it will extend. On a fresh cell that is empty text, because
  // the old contents are about to be replaced; a point already in the old number therefore has no
  // say.
  const bool allowed = !(wholeColumn && key == u'.') && IsKeyAllowed(freshCell_ ? QString() : text, key, false);
  if (allowed) type(key);
  OkButton->setEnabled(true);
}

// The conversion error of a cell, which becomes the grid's current cell.
bool TTransientDataForm::SayCellHoldsNoNumber(QTableWidget* grid, int row, int column) {
  grid->setCurrentCell(row, column);
  grid->setFocus();
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
  return false;
}

bool TTransientDataForm::ReadCellNumber(QTableWidget* grid, int row, int column, double& value) {
  QString text = Cell(grid, row, column).trimmed();
  // An emptied cell becomes ".0" and so reads as 0 without a message, while "5" becomes "5.0". An
  // exponent without a point, such as "1e3", turns into "1e3.0" and is rejected.
  if (!HasPoint(text)) text += QStringLiteral(".0");
  bool number = false;
  value = text.toDouble(&number);
  return number || SayCellHoldsNoNumber(grid, row, column);
}

bool TTransientDataForm::ReadCellInteger(QTableWidget* grid, int row, int column, int& value) {
  bool number = false;
  // Stricter than ReadCellNumber: an empty cell and "90.5" both fail and bring up the message.
  value = Cell(grid, row, column).trimmed().toInt(&number);
  return number || SayCellHoldsNoNumber(grid, row, column);
}

// Runs after the key press has changed the cell, and works from the cell's text alone, not from
// which key was released.
void TTransientDataForm::GridKeyUp(int option) {
  QTableWidget* grid = Grid(option);
  const int row = grid->currentRow(), column = grid->currentColumn();
  if (row < 0 || column < 0) return;
  const QString text = Cell(grid, row, column);
  if (option == 1 && column == 1) {
    if (text == QStringLiteral("y") || text == QStringLiteral("Y")) SetCell(grid, row, 1, QStringLiteral("YES"));
    if (text == QStringLiteral("n") || text == QStringLiteral("N")) SetCell(grid, row, 1, QStringLiteral("NO"));
    return;
  }
  if (option == 4 && column == 2) {
    double value = 0.0;
    if (!ReadCellNumber(grid, row, column, value)) return;
    SetCell(grid, row, 1, value != 0.0 ? QStringLiteral("   NO") : QStringLiteral("   YES"));
    return;
  }
  // A dash marks a column without a value, so releasing a key on it, such as an arrow key that
  // moved there, must not lead to a conversion error.
  if (option != 5 || text.contains(QLatin1Char('-'))) return;
  if (column == 2) {
    double value = 0.0;
    if (!ReadCellNumber(grid, row, column, value)) return;
    // In option 5 a row holds either a factor or a temperature, and entering one replaces the
    // other. Typing "0.5" passes through "0", which puts the emergency temperature and YES in the
    // row; once the 5 arrives, the temperature becomes a dash and the flag NO.
    SetCell(grid, row, 3, value > 0.0 ? kDash : Cell(grid, row, 4));
    SetCell(grid, row, 1, value > 0.0 ? QStringLiteral("NO") : QStringLiteral("YES"));
  } else if (column == 3) {
    int value = 0;
    if (!ReadCellInteger(grid, row, column, value)) return;
    // The reverse direction: a temperature of 90 turns the factor into a dash with YES, while 0
    // gives up the temperature and starts the factor at 1.0 with NO. The cell being typed in keeps
    // its own text.
    SetCell(grid, row, 2, value < 1 ? QStringLiteral("1.0") : kDash);
    SetCell(grid, row, 1, value < 1 ? QStringLiteral("NO") : QStringLiteral("YES"));
  }
}

}  // namespace velcor::loads
