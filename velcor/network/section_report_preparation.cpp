/*
 * Prepares the report of one section for one analysis kind and contingency. The section's status
 * record gives the result file name; kinds from 5 on are then written as text, while kinds 1 to 4
 * run a solve in a hidden window and copy its steady-state file to that name. The preparation
 * object carries the page state and server into each step and brings back the failure text of a
 * client solve. The other functions build window captions and failure lists, check the report
 * folders and test lists of kinds.
 */
#include "velcor/network/section_report_preparation.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <optional>

#include "platform/ui/message_service.h"
#include "velcor/core/file_copy.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_design_run_values.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_text.h"
#include "velcor/network/section_status.h"
#include "velcor/network/steady_state_report_tables.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

constexpr int kNetworkNodeKind = 2;
constexpr int kDesignRunLoadType = 2;

// An element that does not convert to a number counts as 0, so it matches none of the kinds asked
// for here.
bool ListHas(const QVariantList& kinds, int kind) {
  for (const QVariant& element : kinds)
    if (element.toInt() == kind) return true;
  return false;
}

// The record of the tag, else of the first loaded network's chosen
// contingency that has one (which then replaces the tag).
TParvoStatusSectionInfo* FindStatusRecord(TReportPreparation& preparation, const TParvoSectionInfo& section,
                                          QString& contingencyTag) {
  TNetworkPageState& state = preparation.State;
  if (TParvoStatusSectionInfo* record =
          state.SectionStatuses.Find(contingencyTag, section.GetIdStudy(), section.GetExecuNo()))
    return record;
  // The order of the page's nodes decides: the first network whose chosen contingency has a record
  // for the section wins, and later ones are not looked at.
  for (int i = 0; i < state.NetworkNodes.Count(); ++i) {
    const TParvoNetworkNodeInfo* node = state.NetworkNodes.GetItem(i);
    if (node->GetKind() != kNetworkNodeKind || node->GetImageIndex() != kNodeLoadedImage) continue;
    const QString chosen =
        state.ChosenContingency(preparation.Server.Lists, preparation.Server.Lists.GetNetworkId(node->GetName()));
    // This tag was already looked up above without success.
    if (chosen == contingencyTag) continue;
    if (TParvoStatusSectionInfo* record =
            state.SectionStatuses.Find(chosen, section.GetIdStudy(), section.GetExecuNo())) {
      // The tag must change together with the record, because the caller goes on to use it for the
      // input values, the contingency id and the caption.
      contingencyTag = chosen;
      return record;
    }
  }
  return nullptr;
}

// A client solve for kinds 1 to 4; true when its steady-state file became
// the report, else `preparation.Failure` says why not.
bool SolveOnClient(TReportPreparation& preparation, const TParvoSectionInfo& section, int kind,
                   const QString& contingencyTag, const QStringList& values, const QString& reportFile) {
  // A file left by an earlier solve has to go first, since a file found after the solve is taken
  // as this run's result.
  const QString before = SteadyStateFileIn(preparation.SolveFolder);
  if (!before.isEmpty()) QFile::remove(before);

  TReportClientSolve solve;
  solve.NetworkName = preparation.Server.Lists.GetNetworkName(section.GetIdStudy()).trimmed();
  solve.IdStudy = section.GetIdStudy();
  solve.BatchText = QString::number(kind) + QStringLiteral(",preparing report");
  solve.ExecuNo = section.GetExecuNo();
  // Kinds 2, 3 and 4 share run type 3, and the initiation value tells them apart: kind 2 gives 3
  // and 0, kind 4 gives 3 and 99.
  solve.RunType = kind == 1 ? 0 : 3;
  solve.SectionId = section.GetSectionId();
  solve.ContingencyId =
      preparation.Server.Engine.ParvoContingency->LookupContingencyId(section.GetIdStudy(), contingencyTag);
  solve.Initiation = kind == 3 || kind == 4 ? 99 : 0;
  solve.Values = values;
  solve.Caption = SectionWindowCaption(section.GetTitle(), contingencyTag, preparation.DynamicRating.has_value());
  // The hidden window opens the section as the page shows the run asked,
  // whatever run the page shows now: a temperature report prepared from the
  // design view held the design run's deck, and the reverse.
  const QScopedValueRollback<int> runAsked(preparation.State.AnalysisReportViewOption, kind);
  // The rollback lasts until this function returns, so the page gets its own view option back on
  // every path out, failures included.
  const QString failure = preparation.Solver.Solve(solve);

  // A failed run's file holds the input echo alone: it is no report.
  const QString after = SteadyStateFileIn(preparation.SolveFolder);
  if (!failure.isEmpty() || after.isEmpty()) {
    preparation.Failure = failure.isEmpty() ? QStringLiteral("The solve on this computer wrote no report.") : failure;
    return false;
  }
  // The first report of a run on this computer makes the run's folder.
  const QString folder = QFileInfo(reportFile).absolutePath();
  // mkpath also succeeds when the folder already exists, so later runs pass here too.
  if (!QDir().mkpath(folder)) {
    preparation.Failure = QStringLiteral("The report folder could not be made: ") + folder;
    return false;
  }
  if (core::CopyFileWithOptions(after, reportFile, false, true, true, false)) return true;
  preparation.Failure = QStringLiteral("The report could not be copied to ") + reportFile;
  return false;
}

}  // namespace

// The name is matched ignoring case and returned as it stands on disk, so "sstate.tab" is found as
// well. The result is empty when the folder holds no such file.
QString SteadyStateFileIn(const QString& folder) {
  const QStringList found = QDir(folder).entryList({QStringLiteral("SSTATE.TAB")}, QDir::Files);
  for (const QString& name : found)
    if (name.compare(QLatin1String("SSTATE.TAB"), Qt::CaseInsensitive) == 0) return QDir(folder).filePath(name);
  return {};
}

// With the title "Main St " the tag "BASE-CASE" gives "Main St - BASE-CASE", the tag "C3" gives
// "Main St - Contingency: C3", and a dynamic rating gives "Main St" alone. The base-case test is
// case-sensitive.
QString SectionWindowCaption(const QString& title, const QString& contingencyTag, bool dynamicRating) {
  if (dynamicRating) return title.trimmed();
  if (contingencyTag.contains(QLatin1String("BASE-CASE"))) return title.trimmed() + QStringLiteral(" - ") + contingencyTag;
  return title.trimmed() + QStringLiteral(" - Contingency: ") + contingencyTag;
}

QString ReportFailuresText(const std::vector<TReportFailure>& failures) {
  QStringList lines{QStringLiteral("No report could be prepared for:")};
  for (const TReportFailure& failure : failures) {
    // Splitting an empty text still yields one empty part, so first() has an element. Further
    // lines of a failure are indented below its first.
    const QStringList text = failure.Text.split(QLatin1Char('\n'));
    lines << failure.SectionTitle.trimmed() + QStringLiteral(" (") + failure.ContingencyTag + QStringLiteral("): ") +
                 text.first();
    for (qsizetype i = 1; i < text.size(); ++i) lines << QStringLiteral("    ") + text.at(i);
  }
  return lines.join(QLatin1Char('\n'));
}

// False comes back only when the design run's input values are missing. True does not mean that a
// report exists: it also covers a section without a record or file name and a failed solve or
// write. The tag is taken by value, so a replaced contingency stays unknown to the caller.
bool PrepareSectionReport(TReportPreparation& preparation, TParvoSectionInfo& section, int kind, bool ranking,
                          QString contingencyTag) {
  // Cleared for each section, so that a text found afterwards belongs to this call.
  preparation.Failure.clear();
  TNetworkPageState& state = preparation.State;
  TParvoStatusSectionInfo* record = FindStatusRecord(preparation, section, contingencyTag);
  if (!record) return true;  // no record names a file: nothing prepared, the state kept
  const bool loadCurves = state.ModeOfAnalysis == 1;
  const std::optional<QString> reportFile =
      ResultFileName(preparation.Server.Folders, *record, kind, loadCurves, state.GetCaseId());
  if (!reportFile) return true;

  QStringList values;
  // A dynamic rating event changes the values of kind 1 only, and it takes the place of the
  // percent-temperature lookup below.
  if (kind == 1 && preparation.DynamicRating) {
    const TDynamicRatingReportEvent& event = *preparation.DynamicRating;
    values = DynamicRatingDesignRunValues(preparation.Server.Engine, section, state.GetCaseId(), event.Method,
                                          event.ParentEventId, 1);
  } else if (kind == 1) {
    if (!preparation.Server.Engine.SSReportGeneralDRun->SelectPercentTemps(state.GetCaseId(), kDesignRunLoadType,
                                                                            contingencyTag, section, values) ||
        values.isEmpty()) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok,
                                    QStringLiteral("Cannot prepare the report! Missing input data."));
      return false;
    }
  } else {
    values << QStringLiteral("CONTINGENCY");
  }

  bool prepared = false;
  // Only the client solve takes the values collected above; the text writer gets the record, tag
  // and file name instead.
  if (kind >= 5) {
    prepared = WriteSectionReportText(preparation.Server.Engine,
                                      TSectionReportRequest{section, *record, kind, contingencyTag, *reportFile,
                                                            state.GetCaseId(), state.ModeOfAnalysis,
                                                            preparation.DynamicRating});
  } else {
    prepared = SolveOnClient(preparation, section, kind, contingencyTag, values, *reportFile);
  }
  // A ranking run writes its report but leaves the section's report state as it was, as does a
  // failed preparation.
  if (prepared && !ranking) section.SetReportState(kind, 2);
  return true;
}

// Returns the index of the first bad entry, or -1 when all are usable. Blanks are sought in a pass
// of their own before any folder is made: for "A", "", "B" it returns 1 with `blank` true and
// creates nothing. An index with `blank` false means that the folder could not be made; those
// before it stay on disk.
int CheckReportFolderEntries(const QStringList& folders, bool& blank) {
  blank = false;
  for (int i = 0; i < folders.size(); ++i) {
    if (folders.at(i).trimmed().isEmpty()) {
      blank = true;
      return i;
    }
  }
  for (int i = 0; i < folders.size(); ++i) {
    const QString& folder = folders.at(i);
    if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) return i;
  }
  return -1;
}

// This check also creates missing folders, and its result does not tell a blank entry from one
// that could not be made.
bool IsReportConfigurationValid(const TReportFolders& folders) {
  bool blank = false;
  return CheckReportFolderEntries({folders.DesignRun, folders.TemperatureRun, folders.Transient}, blank) < 0;
}

bool ListHasDesignRun(const QVariantList& kinds) { return ListHas(kinds, 1); }
bool ListHasTemperatureRun(const QVariantList& kinds) { return ListHas(kinds, 2); }
// Only the exact number counts: a list holding 4 but not 3 gives false, though both kinds share
// one status. The same goes for 16 and 15 below.
bool ListHasInitiationRun(const QVariantList& kinds) { return ListHas(kinds, 3); }
bool ListHasOption6(const QVariantList& kinds) { return ListHas(kinds, 15); }

}  // namespace velcor::network
