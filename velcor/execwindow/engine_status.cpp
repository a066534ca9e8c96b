/*
 * Turns what an engine run leaves behind into outcomes and messages. EngineRunFailure joins the
 * console check with the status code on the first line of SState.wrn, using
 * ClassifySteadyStateStatus to name the outcome and HasSteadyStateReport to decide whether a
 * report can be expected. The cable functions read and word the detail that may follow a 26031.
 * PaginateSteadyStateReport stands apart and edits the lines of a finished report in place.
 */
#include "velcor/execwindow/engine_status.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <locale>
#include <sstream>
#include <string>

#include "velcor/execution/engine_console_output.h"
#include "velcor/execwindow/qa_result_files.h"
#include "velcor/texts/engine_stop_text.h"

namespace velcor::execwindow {

namespace {

constexpr int kPageLines = 66;

// The lines a run's console shows of its failure; none when it ended well.
QStringList ConsoleFailureLines(const QString& folder, const char* console) {
  const execution::ConsoleOutputCheck check = execution::CheckConsoleOutput(NativeFileName(folder + console));
  if (check.succeeded || check.succeededAsNetworkStudy) return {};
  if (!check.opened) return {QStringLiteral("The engine left no console output (%1).").arg(QLatin1String(console))};
  QStringList lines;
  for (const QString& line : check.reportedLines)
    if (!line.trimmed().isEmpty() && line != QLatin1String(execution::kCalculationInProgressLine)) lines << line.trimmed();
  if (lines.isEmpty()) lines << QStringLiteral("The engine ended before finishing its run.");
  return lines;
}

}  // namespace

// The steady-state console and status are both reported, while the transient console is read only
// when these two gave no lines.
QString EngineRunFailure(const QString& folder, bool transient) {
  QStringList lines = ConsoleFailureLines(folder, execution::kSteadyStateConsoleFile);
  QStringList status;
  QFile file(NativeFileName(folder + QStringLiteral("SState.wrn")));
  if (file.open(QIODevice::ReadOnly | QIODevice::Text))
    status = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
  // Its first line is the run's status code.
  const QString code = status.isEmpty() ? QString() : status.constFirst().trimmed();
  // A file that cannot be opened and one with a blank first line both end here.
  if (code.isEmpty())
    lines << QStringLiteral("The engine left no status (SState.wrn).");
  else if (!HasSteadyStateReport(ClassifySteadyStateStatus(code.toInt())))
    lines << SteadyStateStopText(status);
  if (lines.isEmpty() && transient) lines = ConsoleFailureLines(folder, execution::kTransientConsoleFile);
  return lines.join(QLatin1Char('\n'));
}

// Codes between the listed ranges, such as 26001 or 26024, fall through to Error unless
// IsElementIdentificationCode claims them.
SteadyStateStatus ClassifySteadyStateStatus(int code) {
  if (code == 0) return SteadyStateStatus::Solved;
  if (code >= 2 && code <= 8) return SteadyStateStatus::FiniteElementFailure;
  if (code == 26031) return SteadyStateStatus::NotConverged;
  if (texts::IsElementIdentificationCode(code)) return SteadyStateStatus::ElementError;
  if (code == 26000 || (code >= 26002 && code <= 26005) || (code >= 26013 && code <= 26023) ||
      (code >= 26028 && code <= 26030))
    return SteadyStateStatus::SolvedWithWarning;
  return SteadyStateStatus::Error;
}

std::optional<CableWithoutRoom> CableWithoutRoomOf(const QStringList& statusLines) {
  // A 26031 on the last line has no detail line and is left out; one whose next line does not
  // parse lets the search go on.
  for (qsizetype i = 0; i + 1 < statusLines.size(); ++i) {
    if (statusLines.at(i).trimmed() != QLatin1String("26031")) continue;
    // The record and the cause, two I5 fields and nothing else.
    std::istringstream fields(statusLines.at(i + 1).toStdString());
    // The classic locale keeps digit grouping of a user's locale out of the number parsing.
    fields.imbue(std::locale::classic());
    CableWithoutRoom found{};
    std::string more;
    // "   12    3" gives record 12 and cause 3; a third word on the line rejects it, so ordinary
    // text is not taken for the two fields.
    if ((fields >> found.record >> found.cause) && !(fields >> more)) return found;
  }
  return std::nullopt;
}

QStringList CableWithoutRoomTexts(const QString& cable, int cause) {
  // Cause 0 and any other number outside 1 to 3 get the last text.
  const char* why = cause == 1   ? "A given current heats it over its limit."
                    : cause == 2 ? "The heat source heats it over its limit."
                    : cause == 3 ? "The sun heats it over its limit."
                                 : "It lies above its limit at any current.";
  return {QStringLiteral("    --> WARNING! No STEADY STATE rating: cable %1 has no room for any current.").arg(cable),
          QStringLiteral("        %1 Its results are displayed above its limit.").arg(QLatin1String(why))};
}

bool HasSteadyStateReport(SteadyStateStatus status) {
  // NotConverged counts as having a report, so EngineRunFailure adds no stop text for a 26031.
  return status == SteadyStateStatus::Solved || status == SteadyStateStatus::SolvedWithWarning ||
         status == SteadyStateStatus::NotConverged;
}

void PaginateSteadyStateReport(QStringList& lines) {
  // Positions count from the line before "SOLUTION CONVERGED" (position 1);
  // position p is lines[base + p].
  int base = 0;
  int position = 0;
  int attained = 0;
  int losses = 0;
  int blockLast = 0;
  for (int index = 0; index < lines.size(); ++index) {
    const QString line = lines.at(index).trimmed();
    if (line.contains(QLatin1String("SOLUTION CONVERGED"))) {
      // With the heading at index 10 base becomes 8, and position 2 is lines[10] again. A later
      // heading restarts the count, so the last block read is the one paginated.
      base = index - 2;
      position = 2;
      attained = 0;
      losses = 0;
    } else if (position > 0) {
      ++position;
    } else {
      continue;
    }
    if (line.contains(QLatin1String("ATTAINED"))) attained = position;
    if (line.contains(QLatin1String("CURRENT DEPENDENT LOSSES"))) losses = position;
    // A line holding just "1" is an existing page break and ends the block on the line before it.
    if (line == QLatin1String("1")) {
      blockLast = position - 1;
      break;
    }
  }
  if (position == 0) return;
  // One position past the block in both cases: a break at position 80 gives 80, and without a
  // break it is the position after the last line.
  const int reached = blockLast > 0 ? blockLast + 1 : lines.size() - base;
  if (reached <= kPageLines) return;

  // Overwrites the line directly above the heading, so the number of lines and all positions stay
  // the same.
  const auto breakAbove = [&](int at) {
    const int index = base + at - 1;
    if (index >= 0 && index < lines.size()) lines[index] = QStringLiteral("1");
  };
  // The headings in the order they come; each may start a new page.
  const int first = attained <= losses ? attained : losses;
  const int second = attained <= losses ? losses : attained;
  int lastBreak = 1;
  for (const int at : {first, second}) {
    if (at == 0) continue;
    const int pageEnd = at == attained ? losses : blockLast;
    // With ATTAINED at 40, the losses at 75 and the block ending at 100, the first section ends
    // past 1 + 66, so a break goes above 40. From there a page reaches to 106, and the losses need
    // no break.
    if (pageEnd > lastBreak + kPageLines) {
      breakAbove(at);
      lastBreak = at;
    }
  }
}

}  // namespace velcor::execwindow
