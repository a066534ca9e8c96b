/*
 * Runs the historical-load calculation day by day and keeps its log. Run checks what may start,
 * finds the days that are due and hands each to CalculateDay, which builds the deck, runs the
 * transient engine, stores its results, runs the steady-state engine and prepares the next day.
 * The last-hour lines, ampacities, run list and exclusions are members because each day starts
 * from what the day before left in them. A day that returns false ends the loop, but EndOfRun
 * still closes the run.
 */
#include "velcor/historical/historical_day_run.h"

#include <QtCore/QMap>
#include <optional>
#include <utility>

#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"

namespace velcor::historical {

namespace {

using Engine = HistoricalEngineRunner::Engine;
using Outcome = HistoricalEngineRunner::Outcome;

const QString kExposureReport = QStringLiteral("TrnsPexalExposureReport.csv");
const QString kHourlyReport = QStringLiteral("TrnsReport2.csv");
const QString kAmpacityResults = QStringLiteral("sra_amp.dat");

QString DateTimeText(const QDateTime& stamp) {
  return core::DateToStr(stamp.date()) + QLatin1Char(' ') + stamp.time().toString(QStringLiteral("hh:mm:ss"));
}

// Each file back to its saved content, or removed when it had none.
void RestoreFiles(const QMap<QString, std::optional<QByteArray>>& saved) {
  // No saved value means the file could not be read before, so it stays removed. A file that was
  // there but empty has an empty value and is written again as an empty file.
  for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
    QFile::remove(it.key());
    if (!it.value()) continue;
    QFile file(it.key());
    if (!file.open(QIODevice::WriteOnly) || file.write(*it.value()) != it.value()->size())
      throw core::FileIoError(("Cannot write " + it.key()).toStdString());
  }
}

QString InitiationRunError() {
  return QStringLiteral("Error! Initiation run for all loads is required first with option \"Solve for all loads\" "
                        "before using this option.");
}

}  // namespace

const QString THistoricalDayRun::kLogName = QStringLiteral("SolvePexalSystem.log");

THistoricalDayRun::THistoricalDayRun(TBatchSolver& solver, HistoricalEngineRunner& engines,
                                     HistoricalRunStore& store, QString deckFolder)
    : solver_(solver), engines_(engines), store_(store), deckFolder_(std::move(deckFolder)) {}

void THistoricalDayRun::Log(const QString& line) {
  QString written;
  core::WriteReportLine(log_, line, written);
  // Each line reaches the file at once: a killed run shows where it stopped.
  if (!log_.flush()) throw core::FileIoError(("Cannot write " + result_.logFile).toStdString());
}

void THistoricalDayRun::Logs(const QStringList& lines) {
  for (const QString& line : lines) Log(line);
}

HistoricalRunResult THistoricalDayRun::Run(const HistoricalRunOptions& options, QStringList runList,
                                           const QStringList& messages, int refused) {
  options_ = options;
  runList_ = std::move(runList);
  // The object can be used for several runs, so the result starts afresh. The refused executions
  // count as errors from the outset.
  result_ = {};
  result_.errorCount = refused;
  result_.logFile = deckFolder_ + kLogName;
  log_.setFileName(result_.logFile);
  if (!log_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("Cannot write " + result_.logFile).toStdString());
  Logs({QString(32, QLatin1Char(' ')) + QStringLiteral("VELCOR PEXAL SYSTEM"),
        QString(30, QLatin1Char(' ')) + QStringLiteral("ERROR REPORT CALCULATION"), QString(), QString(),
        QStringLiteral("List of all messages obtained during data preparation:"), QString(), QString()});
  Logs(messages);
  // One refused execution stops the whole run here, before the store is touched: the log holds the
  // messages and daysStarted stays false.
  if (refused > 0) {
    log_.close();
    return result_;
  }

  QString error;
  QStringList days;
  // A run for all loads starts over: stored results are cleared, for the whole database or just
  // for the listed executions, and the days are asked for without a start date. Other runs
  // continue from existing results, so they are refused until an initiation run has been made.
  if (options.allLoads) {
    if (options.allExecutions) {
      store_.ClearAllResults();
    } else {
      for (const QString& text : runList_) {
        const RunEntry entry = RunEntry::Parse(text);
        store_.ClearExecutionResults(entry.idStudy, entry.execuNo);
      }
    }
    days = store_.DaysFrom(QString());
  } else if (store_.AllLoadsInInitiationRun()) {
    error = InitiationRunError();
  } else if (options.startDay.isEmpty() && !store_.HasLastSimulation()) {
    error = InitiationRunError();
  } else {
    // A start day given in the options wins; otherwise the earliest timeline date in the run list
    // decides.
    QString start = options.startDay.isEmpty() ? TBatchSolver::EarliestTimelineDate(runList_) : options.startDay;
    // No execution has been calculated yet: every day is due.
    if (start == QStringLiteral("-")) start.clear();
    days = store_.DaysFrom(start);
    if (days.isEmpty())
      error = QStringLiteral("Error! Cannot start the simulation because there's no Historical Load Data available "
                             "for date ") +
              start + QStringLiteral("...");
  }
  // Leaves before any day has started, so EndOfRun is not called and no execution is marked as
  // solved.
  if (!error.isEmpty()) {
    Logs({QString(), QString(), error});
    result_.errorCount = 1;
    log_.close();
    return result_;
  }

  Logs({QString(), QString()});
  const QStringList disconnected = store_.DisconnectedLoadNames();
  if (!disconnected.isEmpty()) {
    Log(QStringLiteral("List of all disconnected loads:"));
    for (const QString& name : disconnected)
      Log(QStringLiteral("   Load \"") + name + QStringLiteral("\" has been disconnected"));
    Logs({QString(), QString()});
  }
  started_ = QDateTime::currentDateTime();
  Logs({QStringLiteral("List of all messages obtained during calculation:"), QString(), QString()});
  if (options.allLoads) {
    // Calculation starts from the first day again, so old timeline dates must not survive. The
    // entry is written back as text because later steps parse the run list anew.
    for (QString& text : runList_) {
      RunEntry entry = RunEntry::Parse(text);
      entry.timeline = QStringLiteral("-");
      text = entry.Text();
    }
  }
  // These carry over from day to day but must not carry over from one run to the next.
  excluded_.clear();
  lastHourLines_.clear();
  ampacities_.clear();
  if (!options.allLoads && !options.startDay.isEmpty())
    TBatchSolver::ExcludeExecutionsBehindDate(options.startDay, runList_, excluded_);

  result_.daysStarted = true;
  for (int i = 0; i < days.size(); ++i) {
    processingDay_ = days[i];
    if (!CalculateDay(days[i], i, options)) break;
  }
  EndOfRun();
  return result_;
}

// Runs one engine and accepts it only if it did not fail and every named result file exists
// afterwards. A stop by the user sets `stopped` and leaves the error count alone; a failure or a
// missing file sets the count to 1. False ends the day in both cases.
bool THistoricalDayRun::EngineRunOk(Engine engine, const QString& caption, bool minimize,
                                    const QStringList& results) {
  // Results left by an earlier day must never pass for this day's.
  for (const QString& name : results) QFile::remove(solver_.DeckFile(name));
  const Outcome outcome = engines_.Run(engine, caption, minimize);
  if (outcome == Outcome::Stopped) {
    Logs({QString(), QStringLiteral("Calculation abort by the user..."), QString()});
    result_.stopped = true;
    return false;
  }
  // Checked even when the engine reports success, since a run that wrote no result is treated as
  // failed.
  QStringList missing;
  for (const QString& name : results)
    if (!QFile::exists(solver_.DeckFile(name))) missing << name;
  if (outcome == Outcome::Failed || !missing.isEmpty()) {
    Logs({QStringLiteral("Calculation of day ") + processingDay_ +
              QStringLiteral(" from Historical Load Data not processed. Error detected..."),
          outcome == Outcome::Failed
              ? QStringLiteral("The calculation engine ended with an error.")
              : QStringLiteral("The calculation engine wrote no ") + missing.join(QStringLiteral(", ")) +
                    QLatin1Char('.'),
          QString()});
    result_.errorCount = 1;
    return false;
  }
  return true;
}

// True lets the loop go on to the next day, false ends the run. False alone does not mean an
// error: running out of load data and a stop by the user also return it.
bool THistoricalDayRun::CalculateDay(const QString& day, int index, const HistoricalRunOptions& options) {
  if (options.allLoads) {
    dayList_.clear();
    for (const QString& text : runList_)
      if (!excluded_.contains(RunEntry::Parse(text).Key())) dayList_ << text;
  } else {
    dayList_ = solver_.SelectExecutionsForDay(day, runList_, excluded_);
    // No execution is due on this day, so it is passed over without being counted as calculated.
    if (dayList_.isEmpty()) return true;
  }
  const QString notProcessed =
      QStringLiteral("Calculation of day ") + day + QStringLiteral(" from Historical Load Data not processed. Error detected...");
  try {
    QString message;
    QStringList lines;
    // May shorten the day list and extend the exclusions, so the list has to be tested for
    // emptiness again below.
    const bool written = solver_.WriteHistoricalLoadCurves(dayList_, excluded_, message, lines, day, peakAmps_,
                                                           cableOwners_);
    Logs(lines);
    if (!written) {
      Logs({notProcessed, message, QString()});
      result_.errorCount = 1;
      return false;
    }
    // Every execution was dropped for lack of readings. This is the ordinary end of the data, so
    // the error count is not raised.
    if (dayList_.isEmpty()) {
      Logs({QString(), QString(),
            QStringLiteral("***** Calculation has been interrupted on date \"") + day + QStringLiteral("\" because no more"),
            QStringLiteral("      historial load data available after this date.")});
      return false;
    }
    solver_.GatherBatchInputFiles(dayList_, lastHourLines_, options.allLoads && index == 0, ampacities_);
    // The first day follows the option; later days follow how the user left the engine window.
    const bool minimize = index == 0 ? options.minimizeOnStart : engines_.LeftMinimized();
    if (index == 0) result_.startingDay = day;
    factors_.clear();
    // Rewrites the gathered deck, so it belongs between gathering and the engine run. A cable with
    // a peak of 450 A and an ampacity of 600 A gets the factor 0.75. Without last-hour lines the
    // factors stay empty and no initial run data is stored.
    if (!lastHourLines_.isEmpty()) factors_ = solver_.SetNextDayScalingFactors(ampacities_, peakAmps_, cableOwners_);

    const QString caption = QStringLiteral("Calculation of day ") + day + QStringLiteral(" from Historical Load Data");
    Log(caption + QStringLiteral(" in progress..."));
    if (!EngineRunOk(Engine::Transient, caption, minimize, {kExposureReport, kHourlyReport})) return false;

    if (!lastHourLines_.isEmpty()) store_.StoreInitialRunData(day, lastHourLines_, ampacities_, factors_);
    // The hourly import rewrites each run folder's last-hour file; a failed
    // intermediate calculation puts back the previous day's.
    QMap<QString, std::optional<QByteArray>> lastHourFiles;
    for (const QString& text : dayList_) {
      const QString path = solver_.RunFolder(RunEntry::Parse(text)) + QStringLiteral("initdata_run.txt");
      QFile file(path);
      lastHourFiles[path] = file.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(file.readAll()) : std::nullopt;
    }
    int exceeding = 0;
    QStringList initiationLoads;
    // The second import is not tried when the first is refused. It also supplies the last-hour
    // lines that the intermediate calculation needs next.
    if (!store_.ImportDayResults(solver_.DeckFile(kExposureReport), exceeding) ||
        !store_.Import24hrResults(solver_.DeckFile(kHourlyReport), initiationLoads, lastHourLines_)) {
      Logs({notProcessed, QStringLiteral("The day's results were refused by the historical-load database."), QString()});
      result_.errorCount = 1;
      return false;
    }
    solver_.PrepareIntermediateCalculation(lastHourLines_);
    if (!EngineRunOk(Engine::SteadyState, QStringLiteral("Intermediate calculation before computing the next day"),
                     engines_.LeftMinimized(), {kAmpacityResults})) {
      // A failed day keeps nothing; a stopped one keeps its stored results.
      if (!result_.stopped) {
        for (const QString& text : dayList_) {
          const RunEntry entry = RunEntry::Parse(text);
          store_.ClearDayResults(day, entry.idStudy, entry.execuNo);
        }
        RestoreFiles(lastHourFiles);
      }
      return false;
    }
    // The intermediate calculation changed both files, so the backups go back before the
    // ampacities are split, as that step writes into D2PC. The target is removed first because
    // QFile::copy does not overwrite.
    for (const auto& [backup, deck] : {std::pair{QStringLiteral("d1pc.bak"), QStringLiteral("d1pc.txt")},
                                       std::pair{QStringLiteral("d2pc.bak"), QStringLiteral("d2pc.txt")}}) {
      const QString target = solver_.DeckFile(deck);
      QFile::remove(target);
      if (!QFile::copy(solver_.DeckFile(backup), target))
        throw core::FileIoError(("Cannot write " + target).toStdString());
    }
    solver_.SplitBatchAmpacityResults(ampacities_);
    // Changes the timelines in the run list, from which the next day's executions are selected.
    solver_.AdvanceExecutionsToNextDay(runList_, dayList_, day);

    // Reached only after both engine runs succeeded, so a failed day leaves its loads in the
    // initiation run.
    for (const QString& loadId : initiationLoads) {
      const QString name = store_.PutLoadInService(loadId);
      if (!name.isEmpty())
        Log(QStringLiteral("Load \"") + name + QStringLiteral("\" start to be \"In service\" on ") + day);
    }
    if (!initiationLoads.isEmpty()) {
      if (LoadsPutInService) LoadsPutInService();
      Log(QString());
    }
    // The date is skipped in one case only: a run for all loads over a selection of executions. It
    // is stored for all loads with all executions, and for runs that continue.
    if (!(options.allLoads && !options.allExecutions)) store_.SetLastSimulationDate(day);
    if (exceeding > 0)
      Log(QStringLiteral("**** ") + QString::number(exceeding) +
          QStringLiteral(" cable(s) exceeding normal and/or emergency temperature on that day."));
    Logs({caption + QStringLiteral(" successful..."), QString(76, QLatin1Char('-'))});
    ++result_.daysCalculated;
    return true;
  } catch (const BatchDayError& error) {
    Logs({notProcessed, QString::fromStdString(error.what()), QString()});
  } catch (const core::FileIoError& error) {
    Logs({notProcessed, QString::fromStdString(error.what()), QString()});
  }
  // Both handlers end here after logging the reason. Other exception types pass through to the
  // caller.
  result_.errorCount = 1;
  return false;
}

// Also runs after a stop or a failed day, so the year and final results are rebuilt from whatever
// days are stored.
void THistoricalDayRun::EndOfRun() {
  store_.BuildYearAndFinalResults();
  Logs({QString(), QString(), QStringLiteral("Calculation started at ") + DateTimeText(started_),
        QStringLiteral("Calculation finished at ") + DateTimeText(QDateTime::currentDateTime()), QString(),
        QStringLiteral("Calculation starting date: ") + result_.startingDay,
        QStringLiteral("Calculation ending date: ") + options_.lastDataDay, QString(),
        QStringLiteral("Total of day(s) calculated through Historical Load Data: ") +
            QString::number(result_.daysCalculated),
        QString(), QStringLiteral("Total of error(s) found: ") + QString::number(result_.errorCount), QString()});
  if (result_.stopped)
    Log(QStringLiteral("********* CALCULATION ABORT BY THE USER WHILE PROCESSING THE DAY ") + processingDay_);
  log_.close();
  // After a stop by the user the executions are not marked as solved.
  if (!result_.stopped) {
    for (const QString& text : runList_) {
      const RunEntry entry = RunEntry::Parse(text);
      store_.MarkExecutionSolved(entry.idStudy, entry.execuNo);
    }
  }
}

}  // namespace velcor::historical
