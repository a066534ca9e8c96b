// The transient data dialog's checks at OK and the store of the page into
// the execution record.
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>

#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/execution/execution_record.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_data_lists.h"
#include "velcor/loads/transient_data_pages.h"
#include "velcor/loads/transient_data_window.h"

#include <QCheckBox>

namespace velcor::loads {
namespace {

// The refusal text in CheckGrid spells out this number, so the two have to change together.
constexpr int kMaxLoggedEntries = 1000;
const QString kNoUnits = QStringLiteral(" ");
const QString kHours = QStringLiteral("Hrs");

// Gives whole numbers a decimal part: "2" becomes "2.0", while " 1.25 " is just trimmed.
QString WithPoint(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.contains(QLatin1Char('.')) ? trimmed : trimmed + QStringLiteral(".0");
}

// The name a range refusal gives edit `i` of a page: its caption, a lone
// "to:" completed from the "... from:" caption before it.
QString FieldName(const QList<TransientEditLayout>& fields, int i) {
  // Collapses the run of blanks some captions have before the colon, so "Resolution (Hrs)
  // :" ends up as "Resolution (Hrs)".
  QString name = QString::fromLatin1(fields.at(i).caption).simplified();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  name = name.trimmed();
  if (name == QLatin1String("to") && i > 0) {
    const QString previous = FieldName(fields, i - 1);
    // Drops the word "from" but keeps the blank before it: "Range of search time from" and "to"
    // give "Range of search time to".
    if (previous.endsWith(QLatin1String(" from"))) name = previous.chopped(4) + name;
  }
  return name;
}

}  // namespace

// The order matters: option 0 has no page layout to look up, and option 6's grid check converts
// the edits' texts without testing them, which relies on CheckEdits having passed. The first
// refusal ends the checks.
bool TTransientDataForm::CheckTransientData() {
  const int option = CurrentOption();
  return option != 0 && CheckEdits(option) && CheckGrid(option);
}

bool TTransientDataForm::CheckEdits(int option) {
  const QList<TransientEditLayout>& fields = PageLayout(option).edits;
  for (int i = 0; i < fields.size(); ++i) {
    // Edit `i` of the dialog belongs to field `i` of the layout, so both must be listed in the
    // same order.
    QLineEdit* edit = Edits(option).at(i);
    const TransientEditLayout& field = fields.at(i);
    bool inRange = false;
    if (field.decimals == 0) {
      int value = 0;
      if (!core::ReadEditInteger(*edit, value)) return false;
      // The layout keeps its limits as doubles; those of the whole-number edits are 0 and 999, so
      // the casts lose nothing.
      inRange = core::CheckNamedIntegerRange(FieldName(fields, i), value, static_cast<int>(field.minimum),
                                             static_cast<int>(field.maximum));
    } else {
      double value = 0.0;
      if (!core::ReadEditNumber(*edit, value)) return false;
      inRange = core::CheckNamedFloatRange(FieldName(fields, i), field.hours ? kHours : kNoUnits, value, field.minimum,
                                           field.maximum);
    }
    if (!inRange) {
      edit->setFocus();
      return false;
    }
  }
  return true;
}

// Checks one column from the top row down and stops at the first cell that cannot be read or is
// out of range. `whole` selects integer reading. With `skipDash`, a cell containing a dash is
// passed over; StoreTransientData later saves such a cell as 0.
bool TTransientDataForm::CheckCells(QTableWidget* grid, int column, bool whole, double minimum, double maximum,
                                    bool skipDash) {
  for (int row = 0; row < grid->rowCount(); ++row) {
    if (skipDash && Cell(grid, row, column).contains(QLatin1Char('-'))) continue;
    bool inRange = false;
    // The column's title and the row's circuit.
    const QTableWidgetItem* title = grid->horizontalHeaderItem(column);
    // Builds the name used in a refusal, such as "Scaling factors, circuit 2". A column without a
    // header item has a null title, hence the test.
    const QString field = (title ? title->text() : QString()) + QStringLiteral(", circuit ") +
                          Cell(grid, row, 0).trimmed();
    if (whole) {
      int value = 0;
      if (!ReadCellInteger(grid, row, column, value)) return false;
      inRange = core::CheckNamedIntegerRange(field, value, static_cast<int>(minimum), static_cast<int>(maximum));
    } else {
      double value = 0.0;
      if (!ReadCellNumber(grid, row, column, value)) return false;
      inRange = core::CheckNamedFloatRange(field, kNoUnits, value, minimum, maximum);
    }
    if (!inRange) {
      // Makes the refused cell the current one, so the user lands on the value to correct.
      grid->setCurrentCell(row, column);
      grid->setFocus();
      return false;
    }
  }
  return true;
}

// Meant for options 1, 2, 3 and 6, for which ScalingFactorColumn gives a real column. The lower
// limit is 0.01, so a factor of 0 is refused here.
bool TTransientDataForm::CheckScalingFactors(int option) {
  return CheckCells(Grid(option), ScalingFactorColumn(option), false, kSmallestScalingFactor, kLargestScalingFactor,
                    false);
}

bool TTransientDataForm::CheckGrid(int option) {
  QTableWidget* grid = Grid(option);
  switch (option) {
    case 1: {
      int participating = 0;
      for (int row = 0; row < grid->rowCount(); ++row)
        if (Cell(grid, row, 1) == QStringLiteral("YES")) ++participating;
      if (participating == 0) {
        platform::ui::ShowMessageText(
            platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok,
            QStringLiteral("One circuit should have at least a scaling factor greater than zero! Please correct before "
                           "to continue..."));
        grid->setFocus();
        return false;
      }
      // The factors are checked only once the temperatures have passed, so a refusal concerns a
      // single cell.
      return CheckCells(grid, 3, true, 0, 999, false) && CheckScalingFactors(option);
    }
    case 2: return CheckScalingFactors(option);
    case 3: return CheckCells(grid, 2, true, 0, 999, false) && CheckScalingFactors(option);
    // Unlike the load factors, fixed factors may be 0: BringListsUpToInstallation gives new
    // circuits "0.0", which has to pass.
    case 4: return CheckCells(grid, 2, false, 0, 99.99, false);
    // Rows showing a dash are skipped in both columns, as they hold no number to check.
    case 5: return CheckCells(grid, 2, false, 0, 99.99, true) && CheckCells(grid, 3, true, 0, 999, true);
    case 6: {
      // The edits were read by CheckEdits, so they hold numbers.
      const double from = TempTimeRangt1Edit->text().trimmed().toDouble();
      const double to = TempTimeRangt2Edit->text().trimmed().toDouble();
      const double resolution = TempTimeRest1Edit->text().trimmed().toDouble();
      // Counts the starting time as well as each full step after it. From 0 to 10 by 3 gives
      // trunc(3.33) + 1 = 4 entries; from 0 to 999 by 1 gives 1000 and passes, while 0 to 1000 by
      // 1 gives 1001 and is refused.
      const double entries = std::trunc((to - from) / resolution) + 1;
      if (entries > kMaxLoggedEntries) {
        TempTimeRangt2Edit->setFocus();
        platform::ui::ShowMessageText(
            platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok,
            QStringLiteral("Entry error! Transient will not run because the maximum of 1000 logged entries will be "
                           "exceeded. ([Range of time to] - [Range of time from])/[Resolution Hrs]+1 <= 1000)"));
        return false;
      }
      return CheckScalingFactors(option);
    }
  }
  // Reached only for an option outside 1 to 6, which is refused.
  return false;
}

// Relies on CheckEdits having passed, since the conversion to a number is not tested here. `data`
// is the caller's copy of the option array and reaches the general data when StoreTransientData
// writes it back.
void TTransientDataForm::StoreEdits(int option, QVariantList& data) {
  const QList<TransientEditLayout>& fields = PageLayout(option).edits;
  for (int i = 0; i < fields.size(); ++i) {
    // The common temperature only fills the grid; the option keeps 0.
    const QVariant value = fields.at(i).decimals == 0 ? QVariant(0) : QVariant(Edits(option).at(i)->text().trimmed().toDouble());
    while (data.size() <= fields.at(i).item) data.append(QVariant());
    data[fields.at(i).item] = value;
  }
}

// Saves the current page in steps: edits and grid columns go into a copy of the option's array,
// load factors go to the record, the copy is written back, and the chosen component is then spread
// over all six arrays. It checks no input itself, so CheckTransientData should have accepted the
// page first.
void TTransientDataForm::StoreTransientData() {
  using namespace transient;
  const int option = CurrentOption();
  if (option == 0) return;
  execution::TExecutionRecord& record = window_->Record();
  QVariantList data = OptionData(option);
  StoreEdits(option, data);
  QTableWidget* grid = Grid(option);
  // Joins a column from top to bottom into one text, so an entry's place in the list is its row in
  // the grid. Two rows with "1" and "1.25", converted by WithPoint, give "1.0^1.25".
  const auto column = [&](int c, auto convert) {
    QStringList entries;
    for (int row = 0; row < grid->rowCount(); ++row) entries.append(convert(Cell(grid, row, c)));
    return entries.join(QLatin1Char('^'));
  };
  const auto asIs = [](const QString& text) { return text; };
  // A dash is stored as "0", which keeps an entry for the row and so keeps the later entries in
  // step with their circuits.
  const auto whole = [](const QString& text) {
    return text.contains(QLatin1Char('-')) ? QStringLiteral("0") : QString::number(text.trimmed().toInt());
  };
  const auto factor = [](const QString& text) {
    return core::FormatNumber(text.contains(QLatin1Char('-')) ? 0.0 : WithPoint(text).toDouble(), 4);
  };
  // Writes column `c`'s factors into the load assignments of each row's circuit.
  const auto assign = [&](int c, bool second) {
    for (int row = 0; row < grid->rowCount(); ++row) {
      // The circuit is the number shown in column 0, not the row index.
      const int circuit = Cell(grid, row, 0).trimmed().toInt();
      const double value = WithPoint(Cell(grid, row, c)).toDouble();
      if (second) record.SetCircuitSecondScalingFactor(circuit, value);
      else record.SetCircuitLoadScalingFactor(circuit, value);
    }
  };
  switch (option) {
    case 1: {
      int participating = 0;
      for (int row = 0; row < grid->rowCount(); ++row)
        if (Cell(grid, row, 1) == QStringLiteral("YES")) ++participating;
      // The box is stored inverted: checked gives 0, unchecked gives 1.
      Write(data, CircuitChosen, ScaleSolveOneByOneCB->isChecked() ? 0 : 1);
      Write(data, option1::ParticData, column(1, asIs));
      Write(data, option1::ScFactData, column(2, WithPoint));
      Write(data, option1::DesTemData, column(3, whole));
      // Receives how many circuits participate, not the number of one circuit: with YES in two of
      // three rows it is 2.
      Write(data, CircuitNumber, participating);
      assign(2, false);
      break;
    }
    case 2:
      Write(data, option2::ScFactData, column(1, WithPoint));
      assign(1, false);
      break;
    case 3:
      Write(data, option3::ScFactData, column(1, WithPoint));
      Write(data, option3::DesTemData, column(2, whole));
      assign(1, false);
      break;
    // Options 4 and 5 do not call `assign`, so their fixed factors stay in the option's list and
    // the load assignments keep their values.
    case 4:
      Write(data, option4::ParticData, column(1, asIs));
      Write(data, option4::ScFactData, column(2, factor));
      break;
    case 5:
      Write(data, option5::ScFactData, column(2, factor));
      Write(data, option5::DesTemData, column(3, whole));
      break;
    case 6:
      Write(data, option6::ScFactData, column(1, WithPoint));
      // Writes to the second scaling factor or the ordinary one, the same choice CircuitsOf offers
      // through `secondFactor` when reading.
      assign(1, UsesSecondFactor());
      break;
  }
  // Must come before the loop below. `data` was copied before the component was written, so
  // storing it afterwards would undo the loop's change for this option.
  GeneralData()[general::TransientOptionData(option)] = data;
  // The radio group counts from 0 and the stored component from 1, so the first button is saved as
  // 1.
  const int component = ComponentGroup(option)->ItemIndex() + 1;
  for (int other = 1; other <= kTransientOptionCount; ++other) {
    QVariantList array = OptionData(other);
    Write(array, Component, component);
    GeneralData()[general::TransientOptionData(other)] = array;
  }
  // Comes after `assign`, so that it sees the factors just stored; a factor of 0 or less in the
  // cable table then becomes 1.0. The option lists written above are not touched.
  if (window_->IsCurrentGivenTransientOption()) RaiseNonPositiveLoadFactors(GeneralData());
}

}  // namespace velcor::loads
