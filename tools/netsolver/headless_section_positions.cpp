/*
 * Reworks the cable positions of one stored section in an unseen window. Rework opens the section
 * through the deck writer, turns away anything but a standard duct bank with cables, then either
 * runs the optimiser in a work folder or places the cables by rule. Either way the rows are
 * written last, from what the form then holds, in one transaction. A failed step, or a box shown
 * during the rework, ends it before that write, with the reason in the outcome.
 */
#include "headless_section_positions.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>

#include "cable_placement_rules.h"
#include "headless_section_decks.h"
#include "platform/os/process.h"
#include "platform/sql/oracle_session.h"
#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"
#include "section_engine_run.h"
#include "section_rows.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/engine_start.h"
#include "velcor/execution/simulation.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/study_tables_transaction.h"

namespace netsolver {
namespace {

using velcor::execwindow::TExecutionForm;
using Result = PositionOutcome::Result;
using namespace velcor;

// The case whose network defaults the navigator's pages edit.
constexpr int kDefaultsCase = 0;
// The optimiser goals of the defaults: the lowest overall ampacity unless set.
constexpr int kLowestOverallAmpacity = 10;

PositionOutcome Failed(const QString& text) { return {Result::Failed, text}; }

// The boxes' texts, else the fallback.
QString Why(const QStringList& boxes, const QString& fallback) {
  // Line breaks and runs of blanks inside the boxes become single spaces, so the reason is one
  // line; boxes holding only blanks count as no text.
  const QString text = boxes.join(QLatin1Char(' ')).simplified();
  return text.isEmpty() ? fallback : text;
}

// Whether each cable of the window's table is secondary, by its library voltage.
QList<bool> SecondaryCables(const TExecutionForm& form) {
  // The flags come in the order of the table's cable offsets, one for each cable, and
  // PlaceCablesInDucts takes them in that order.
  const QVariantList table = velcor::execution::CableTableOf(form.GeneralData);
  QList<bool> secondary;
  for (const int o : velcor::execution::CableOffsets(table)) {
    platform::sql::ParameterList bound;
    // Trimmed here and in the query, so blanks padding the id on either side do not hide the
    // match.
    bound.Add(QStringLiteral("IDCAB"), platform::sql::ParameterType::Text, 0, table.value(o + cable::IdCab).toString().trimmed());
    const platform::sql::RowSet rows = velcor::oracle::OracleDataModule->MainSession.Execute(
        QStringLiteral("SELECT VOLTAGE FROM CABLES WHERE TRIM(IDCAB) = :IDCAB"), bound);
    // A cable the library does not hold is taken as not secondary.
    secondary << (rows.RecordCount() > 0 && SecondaryFlagOf(rows.AsFloat(0)) == 1);
  }
  return secondary;
}

// Runs the optimiser on the window's deck in `folder`: its result lines in the window, or why none.
QString RunOptimizer(TExecutionForm& form, const QString& folder, std::chrono::seconds timeout) {
  // A stored goal under 10 is raised to 10: 0 becomes 10, while 12 stays 12.
  int goal = Read(form.GeneralData, general::OptiCalc);
  if (goal < kLowestOverallAmpacity) goal = kLowestOverallAmpacity;
  velcor::execution::TSimulation simulation;
  simulation.SetParameterSetIndex(form.ParameterSetIndex);
  simulation.SetDeckFolder(folder);
  simulation.WriteInputDeck(goal, form.ContingencyList);
  const int deckStatus = simulation.GetDeckStatus();
  // Only -1 ends the run here; another status is handed on to ReadOptimizerResults with the
  // results.
  if (deckStatus == -1) return QStringLiteral("the optimiser's deck could not be written");
  platform::os::ProcessStart start = velcor::execution::OptimizerStart(folder);
  start.hidden = true;
  platform::os::Process optimizer;
  if (!optimizer.Start(start)) return QStringLiteral("the optimiser (rovalin) could not be started");
  if (!optimizer.Wait(timeout)) {
    optimizer.Stop();
    return QStringLiteral("the optimiser did not end within %1 s").arg(timeout.count());
  }
  // The form is told the run's folder and exit code before it reads the results. The exit code is
  // not judged here: whether result lines came back decides, and an empty text tells the caller
  // that the run succeeded.
  form.OwnRunFolder = folder;
  form.SetOptimizerExitCode(optimizer.ExitCode());
  form.ReadOptimizerResults(deckStatus);
  return form.OptimizerResultLines.isEmpty() ? QStringLiteral("the optimiser found no cable configuration") : QString();
}

// The window's own apply of a placement line: "ampacity, duct, duct, ...".
void ApplyPlacement(TExecutionForm& form, const QStringList& ducts) {
  // No ampacity was computed, so a 0 fills its place and the ducts start at the second field:
  // ducts 3 and 1 give "0, 3, 1".
  form.OptimizerResultLines = {QStringLiteral("0, ") + ducts.join(QStringLiteral(", "))};
  // The count of fields in the line, ampacity included: two ducts give 3.
  form.DuctbankAmpacityCB->setProperty("Tag", static_cast<int>(ducts.size()) + 1);
  // The line above is the only result, so its index is 0; it must be chosen before the
  // configuration is shown.
  form.CurrentOptimizerResult = 0;
  form.ShowOptimizerConfiguration();
}

// The section's cable rows as the window holds them; its study row and its
// cables' status stay as they were.
void WriteCableRows(TExecutionForm& form) {
  velcor::execwindow::ExecutionWindowNeighbours& neighbours = *velcor::execwindow::ExecutionWindowNeighboursService();
  velcor::tables::TDBBaseEngine& engine = neighbours.StudyEngine();
  velcor::tables::StudyTablesTransaction transaction(engine);
  // These stand when the section has no calctype row: an empty flag and zero loads.
  QString flag;
  double primaryLoad = 0.0;
  double secondaryLoad = 0.0;
  // The flag and loads are read first because the row writer takes them as arguments; handing back
  // the stored ones keeps them unchanged.
  if (neighbours.StudyLocation().LocateCalcType(form.StudyId, form.ExecutionNumber)) {
    flag = engine.Calctype->GetStatusFlag();
    primaryLoad = engine.Calctype->GetPrimLoad();
    secondaryLoad = engine.Calctype->GetSecLoad();
  }
  form.LoadedCableTable = velcor::execution::CableTableOf(form.GeneralData);
  form.WriteNetworkCablesInstallationRows(flag, primaryLoad, secondaryLoad);
  // Reached only when the writes above threw nothing.
  transaction.Commit();
}

}  // namespace

// The outcome starts as a failure and stands if the deck writer never calls the work. A return
// inside the lambda leaves only the lambda, so each branch sets the outcome first.
PositionOutcome HeadlessSectionPositions::Rework(const QString& studyId, int executionNumber, PositionRework how) {
  PositionOutcome outcome = Failed(QStringLiteral("the section could not be opened"));
  decks_.WithSection(studyId, executionNumber, kDefaultsCase, [&](TExecutionForm& form, const QStringList& boxes) {
    if (!form.IsDuctbankMode() || !form.IsStandardDuctbank()) {
      outcome = {Result::NotAStandardDuctbank, QStringLiteral("its cables are in no standard duct bank")};
      return;
    }
    if (form.CableCount() == 0) {
      outcome = Failed(QStringLiteral("it has no cable"));
      return;
    }
    form.BuildDuctKeys();
    // `boxes` grows while the work runs. Boxes from opening the section are left out of the
    // rework's errors: with 2 before and 3 after, mid(2) gives only the third.
    const int boxesBefore = static_cast<int>(boxes.size());
    if (how == PositionRework::Optimise) {
      // The folder object lives to the end of this branch, past the optimiser's run and the
      // reading of its results.
      const SectionWorkFolder folder(workRoot_, studyId, executionNumber);
      if (folder.Path().isEmpty()) {
        outcome = Failed(QStringLiteral("no work folder could be made for it"));
        return;
      }
      const QString failure = RunOptimizer(form, folder.Path(), timeout_);
      if (!failure.isEmpty()) {
        outcome = Failed(Why(boxes.mid(boxesBefore), failure));
        return;
      }
    } else {
      const bool upperDucts = Read(form.SectionNetworkDefaults, network_default::UpperDuctsReserved) != 0;
      const QStringList ducts = PlaceCablesInDucts(Read(form.GeneralData, general::TotRow),
                                                   Read(form.GeneralData, general::TotCol), SecondaryCables(form),
                                                   upperDucts);
      if (ducts.isEmpty()) {
        outcome = Failed(QStringLiteral("its duct bank has fewer ducts than it has cables"));
        return;
      }
      ApplyPlacement(form, ducts);
    }
    // A step may end normally and still have shown a box; that too counts as a failure, and the
    // check comes before the rows are touched.
    if (boxes.size() > boxesBefore) {
      outcome = Failed(Why(boxes.mid(boxesBefore), QString()));
      return;
    }
    WriteCableRows(form);
    outcome = {Result::Reworked, {}};
  });
  return outcome;
}

}  // namespace netsolver
