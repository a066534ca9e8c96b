/*
 * Checks network sections by setting their stored result rows against rows computed by a local
 * engine. CollectSectionsForQA picks the sections; CompareNetworkResults walks them, reads the
 * network's rows, obtains local rows from RunQaEngineOnly or from the runner's execution window,
 * and passes both lists on for comparison. The kind number steers the path: it selects the table
 * to read, the files to extract, the wording of the report and the QA flag to set. In engine-only
 * mode the loop also moves the shared DataFolder from section to section.
 */
#include "velcor/network/network_quality_assurance.h"

#include <QtCore/QFile>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/core/text_files.h"
#include "velcor/network/ampacity_temperature_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/option_six_report_tables.h"
#include "velcor/network/qa_folders.h"
#include "velcor/network/qa_version_files.h"
#include "velcor/network/section_records.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/transient_option1_table.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

// Load type used for kinds 1 and 2, whatever mode of analysis the caller passes; kinds 3 and 4 use
// the mode itself.
constexpr int kQaComparisonDesignLoadType = 2;

// Kinds 1 to 4 are steady-state, anything above is transient. The solved test, the failed test and
// the comparison type all hang on this limit.
bool IsQaTransientKind(int kind) { return kind > 4; }
bool IsQaOptionSixKind(int kind) { return kind == 15 || kind == 16; }
// Steady-state kinds also yield 1 here, so a caller that must tell them from option 1 has to ask
// IsQaTransientKind first.
int QaTransientOptionOfKind(int kind) { return IsQaOptionSixKind(kind) ? 6 : 1; }

bool QaSolvedForKind(const TParvoSectionInfo& section, int kind) {
  return IsQaTransientKind(kind) ? section.IsTransientSolved() : section.IsSteadyStateSolved();
}

// Reads the flag of the whole family, which is coarser than what SetSectionQaFlag writes: kinds 5
// and 16 both ask for the transient flag here, yet each sets its own.
bool QaFailedForKind(const TParvoSectionInfo& section, int kind) {
  return IsQaTransientKind(kind) ? section.GetTransientQaFailed() : section.GetSteadyStateQaFailed();
}

// Returned as a QVariant on purpose: appending a QVariantList to another would splice its elements
// in, while a QVariant stays one nested entry. Two rows of two values thus give a list of size 2,
// not 4.
QVariant QaValueRow(std::initializer_list<double> values) {
  QVariantList row;
  for (double value : values) row.append(value);
  return row;
}

QString QaNativePath(const QString& path) {
  return QString::fromStdString(platform::os::NativePath(path.toStdString()));
}

// A file that does not exist is no error: QFile::remove just returns false, and the result is
// dropped.
void RemoveQaRunFile(const QString& path) { QFile::remove(QaNativePath(path)); }

// The family's QA flag: the design, temperature and initiation runs and
// the two transient options each keep their own.
void SetSectionQaFlag(TParvoSectionInfo& section, int kind, bool failed) {
  // The last branch takes every kind not named above it, so 5 and 6 end there, in line with
  // QaTransientOptionOfKind, which also answers 1 for them. A new kind needs its own test before
  // that branch.
  if (kind == 1)
    section.SetDesignRunQaFailed(failed);
  else if (kind == 2)
    section.SetTemperatureRunQaFailed(failed);
  else if (kind == 3 || kind == 4)
    section.SetInitiationRunQaFailed(failed);
  else if (IsQaOptionSixKind(kind))
    section.SetOption6QaFailed(failed);
  else
    section.SetOption1QaFailed(failed);
}

QString QaNetworkEngineParameterText(const TQaComparison& comparison, const TParvoSectionInfo& section,
                                   const QString& contingencyTag) {
  // A null table, a failed selection and a selection without rows all end as index -1, which
  // prints the "not found" text instead of stopping the report.
  TDBBaseTableTrInputParam* table = comparison.Engine.TrInputParam;
  if (!table || !table->SelectInputParam(comparison.CaseId, comparison.ModeOfAnalysis, contingencyTag,
                                         section.GetIdStudy(), section.GetExecuNo(), 1) ||
      table->Eof())
    return QaEngineParameterText(-1);
  return QaEngineParameterText(table->GetEngineParamIndex());
}

// The local engine's run of one section in its QA run folder; false when
// it left no results to read.
bool RunQaEngineOnly(TQaComparison& comparison, const TParvoSectionInfo& section, const QString& runFolder,
                   const QString& resultFile, QVariantList& local) {
  const int kind = comparison.Kind;
  const bool transient = IsQaTransientKind(kind);
  const int option = QaTransientOptionOfKind(kind);
  // Old reports go before the engine starts, so that output of an earlier run in the same folder
  // cannot pass for this run's.
  RemoveQaRunFile(runFolder + QStringLiteral("REPORT1.DAT"));
  RemoveQaRunFile(runFolder + QStringLiteral("TRANSPR.DAT"));
  // RunEngine returns nothing; whether the run worked is judged only by what the readers at the
  // end can find.
  comparison.Runner.RunEngine(runFolder, transient, section.GetNetworkName(comparison.Lists).trimmed(),
                              section.GetTitle());
  // A run that wrote no report has no results; the check below says so.
  const auto extract = [&runFolder](const char* source, const char* target, int option) {
    // The lambda's own option hides the outer one: 0 selects the steady-state extraction, 1 or 6
    // the transient one. A file error is swallowed because the final read decides the outcome.
    if (!core::FileExists(runFolder + QLatin1String(source))) return;
    try {
      if (option == 0)
        core::ExtractSteadyStateResultTable(runFolder + QLatin1String(source), runFolder + QLatin1String(target));
      else
        core::ExtractTransientResultTable(runFolder + QLatin1String(source), runFolder + QLatin1String(target), option);
    } catch (const core::FileIoError&) {
    }
  };
  // Done for transient kinds too; their own table is extracted in addition, from a source file
  // that depends on the option.
  extract("sstate.tab", "sstatepr.dat", 0);
  if (transient && option == 1)
    extract("trans.tab", "transpr.dat", 1);
  else if (transient)
    extract("topt6.txt", "transpr.dat", 6);
  // Has to follow the extractions and precede the reads. For steady-state kinds the option passed
  // is 1, with the transient argument false beside it.
  core::RunReportBatch(resultFile, runFolder, !transient, transient, option);
  if (transient) return core::ReadTransientResults(runFolder, option, local);
  return core::ReadSteadyStateResults(runFolder, local);
}

}  // namespace

void CollectSectionsForQA(const TNetworkPageState& state, int group, bool failingOnly, bool engineOnly, int kind,
                          TParvoSectionInfoList& target) {
  // Emptied before anything is chosen, so an unknown group or a selection without matches leaves
  // an empty target rather than the previous one.
  target.DetachAll();
  const TParvoSectionInfoList& sections = state.Sections;
  std::vector<TParvoSectionInfo*> candidates;
  // Both groups walk the visible list; group 0 additionally demands a link whose tag exists and is
  // set, so a link without a tag counts as unselected.
  if (group == 0 || group == 2) {
    for (int line = 0; line < sections.LinkCount(); ++line) {
      const TParvoSectionDataLinkToTable* link = sections.GetListLink(line);
      if (group == 0 && !(link->GetSectionTag() && link->GetSectionTag()->GetTagged())) continue;
      // A link may name an execution that is not among the loaded sections; Find then gives null
      // and the line is skipped.
      if (TParvoSectionInfo* section = sections.Find(link->GetIdStudy(), link->GetExecuNo()))
        candidates.push_back(section);
    }
  } else if (group == 1) {
    // Walks the tags themselves instead of the list's lines, so a tagged section is found even
    // when no line shows it.
    for (int i = 0; i < state.SectionTags.Count(); ++i) {
      const TParvoSectionTag* tag = state.SectionTags.GetItem(i);
      if (!tag->GetTagged()) continue;
      if (TParvoSectionInfo* section = sections.Find(tag->GetIdStudy(), tag->GetExecuNo()))
        candidates.push_back(section);
    }
  } else if (group == 3) {
    for (int i = 0; i < sections.Count(); ++i) candidates.push_back(sections.GetItem(i));
  }
  // Groups 0 and 2 ignore failingOnly: what was selected or listed is checked whether or not it
  // failed before.
  const bool filterFailing = failingOnly && (group == 1 || group == 3);
  for (TParvoSectionInfo* section : candidates) {
    if (filterFailing && !QaFailedForKind(*section, kind)) continue;
    // Engine-only runs work from a kept input deck, so a section need not be solved to be
    // collected for them.
    if (!engineOnly && !QaSolvedForKind(*section, kind)) continue;
    target.Add(section);
  }
}

QVariantList ReadNetworkQaValues(tables::TDBBaseEngine& engine, int caseId, int kind, int modeOfAnalysis,
                                 const TParvoSectionInfo& section, const QString& contingencyTag) {
  // An empty list is the answer for a missing table, a failed selection, no rows, or a kind
  // without a branch, such as 7; the caller cannot tell these apart.
  QVariantList values;
  const QString& idStudy = section.GetIdStudy();
  const int execuNo = section.GetExecuNo();
  if (kind == 1) {
    // Design runs are selected without the contingency tag, unlike the other kinds.
    TDBBaseTableSSReportAmpTempForDRun* rows = engine.SSReportAmpTempForDRun;
    if (!rows || !rows->SelectExecutionRows(caseId, kQaComparisonDesignLoadType, idStudy, execuNo)) return values;
    for (rows->First(); !rows->Eof(); rows->MoveBy(1))
      values.append(QaValueRow({rows->GetCondTemp(), rows->GetAmpacity()}));
  } else if (kind >= 2 && kind <= 4) {
    TDBBaseTableSSReportAmpTempForTempRun* rows = engine.SSReportAmpTempForTempRun;
    // With modeOfAnalysis 1, kind 2 still reads load type 2, while kinds 3 and 4 read load type 1.
    const int loadType = kind == 2 ? kQaComparisonDesignLoadType : modeOfAnalysis;
    if (!rows || !rows->SelectExecutionRows(caseId, loadType, contingencyTag, idStudy, execuNo)) return values;
    for (rows->First(); !rows->Eof(); rows->MoveBy(1))
      values.append(QaValueRow({rows->GetCondTemp(), rows->GetAmpacity()}));
  } else if (kind == 5 || kind == 6) {
    TDBBaseTableTrReportOpt1* rows = engine.TrReportOpt1;
    if (!rows || !rows->SelectExecutionRows(caseId, modeOfAnalysis, idStudy, execuNo, contingencyTag)) return values;
    for (rows->First(); !rows->Eof(); rows->MoveBy(1)) {
      if (rows->GetCaseId() != caseId) continue;
      // An error row is kept as three zeros rather than dropped, so the rows after it hold their
      // positions in the list.
      if (!rows->GetErrMsg().trimmed().isEmpty())
        values.append(QaValueRow({0.0, 0.0, 0.0}));
      else
        values.append(QaValueRow({rows->GetMaxFact(), rows->GetAmpacity(), rows->GetAttainedTemp()}));
    }
  } else if (IsQaOptionSixKind(kind)) {
    TDBBaseTableTrReportOpt6Max* rows = engine.TrReportOpt6Max;
    if (!rows || !rows->SelectExecutionRows(caseId, modeOfAnalysis, idStudy, execuNo, contingencyTag)) return values;
    for (rows->First(); !rows->Eof(); rows->MoveBy(1))
      values.append(QaValueRow({rows->GetMaxTemp(), rows->GetMaxTime()}));
  }
  return values;
}

QString QaEngineParameterText(int index) {
  // Both sides of the option-1 report take their text from here, so equal indexes print identical
  // lines. The -1 used for "unknown" falls to the default.
  switch (index) {
    case 0: return QStringLiteral("Step=10.0   Tolerance=0.5   Iteration=25     Engine Index=0");
    case 1: return QStringLiteral("Step=10.0    Tolerance=5   Iteration=25     Engine Index=1");
    case 2: return QStringLiteral("Step=10.0    Tolerance=10   Iteration=25     Engine Index=2");
    case 3: return QStringLiteral("Step=5.0    Tolerance=0.5   Iteration=25     Engine Index=3");
    case 4: return QStringLiteral("Step=5.0    Tolerance=5.0  Iteration=25     Engine Index=4");
    case 5: return QStringLiteral("Step=5.0    Tolerance=10.0  Iteration=25     Engine Index=5");
    case 6: return QStringLiteral("Step=1.0    Tolerance=10.0  Iteration=25     Engine Index=6");
    default: return QStringLiteral("Engine parameter index not found!");
  }
}

// Only the first line counts, with blanks around it ignored: " 3 " gives 3, while an empty line or
// "3.5" gives -1, as does a file that cannot be opened.
int ReadEngineParameterIndex(const QString& file) {
  QFile input(QaNativePath(file));
  if (!input.open(QIODevice::ReadOnly)) return -1;
  bool number = false;
  const int index = QString::fromLatin1(input.readLine()).trimmed().toInt(&number);
  return number ? index : -1;
}

QString QaReportTitle(int kind, bool contingencyEnabled) {
  const QString head = QStringLiteral("Compare report between LUMERA\\VELCOR results for ");
  // The contingency setting is tested before the kind. The blanks put in front only shift the
  // title to the right.
  if (contingencyEnabled) {
    const QString blanks(26, QLatin1Char(' '));
    if (kind == 2) return blanks + head + QStringLiteral("TEMPERATURE RUN option");
    if (kind == 5 || kind == 6) return blanks + head + QStringLiteral("TRANSIENT RUN - OPTION 1");
    return blanks + head + QStringLiteral("TRANSIENT RUN - OPTION 6");
  }
  if (kind == 3 || kind == 4)
    return QString(30, QLatin1Char(' ')) + head + QStringLiteral("TRANSIENT - STEADY-STATE INITIATION RUN");
  return head + QStringLiteral("DESIGN RUN option");
}

// The total counts sections, not differing values: 3 with kind 5 reads "3 difference(s) ...
// Transient RUN option 1", however many rows differ in each.
QString QaDifferenceMessage(int total, int kind) {
  QString text = total > 0 ? QString::number(total) +
                                 QStringLiteral(" difference(s) has been found between desired sections concerning "
                                                "results of LUMERA and VELCOR for ")
                           : QStringLiteral("No difference has been found between desired sections concerning results "
                                            "of LUMERA and VELCOR for ");
  if (kind == 1) return text + QStringLiteral("Steady-State DESIGN RUN option");
  if (kind == 2) return text + QStringLiteral("Steady-State TEMPERATURE RUN option");
  if (kind == 3 || kind == 4) return text + QStringLiteral("Steady-State INITIATION RUN option");
  if (kind == 5 || kind == 6) return text + QStringLiteral("Transient RUN option 1");
  return text + QStringLiteral("Transient RUN option 6");
}

// For each section the steps are: read network rows, write a header, get local rows, compare, then
// either take the header back or count the section. Lines already in the report are kept, since
// everything is appended.
int CompareNetworkResults(TQaComparison& comparison, TParvoSectionInfoList& sections, const QString& contingencyTag,
                          QStringList& report) {
  const int kind = comparison.Kind;
  const int version = core::GetVersionNumber();
  const QString versionText = QString::number(version);
  const bool optionOne = kind == 5 || kind == 6;
  report << QaReportTitle(kind, comparison.ContingencyEnabled) << QString();

  TParvoQASectionVersionFileList versions;
  versions.LoadFromFile(comparison.DataFolder, QAVersionFileName());
  int total = 0;
  for (int i = 0; i < sections.Count(); ++i) {
    TParvoSectionInfo& section = *sections.GetItem(i);
    // Repeats the collector's test because the list may come from elsewhere; an unsolved section
    // is passed over with its flag untouched.
    if (!QaSolvedForKind(section, kind) && !comparison.EngineOnly) continue;
    // An empty std::function tests false and would throw if called, hence the check before falling
    // back to the tables.
    const QVariantList network =
        comparison.ReadNetworkValues
            ? comparison.ReadNetworkValues(section, contingencyTag)
            : ReadNetworkQaValues(comparison.Engine, comparison.CaseId, kind, comparison.ModeOfAnalysis, section,
                                  contingencyTag);
    const QString networkName = section.GetNetworkName(comparison.Lists).trimmed();
    // Goes into the header and, in engine-only mode, into the result file and run folder names;
    // without a contingency table it is 0.
    const int contingencyId =
        comparison.Engine.ParvoContingency
            ? comparison.Engine.ParvoContingency->LookupContingencyId(section.GetIdStudy(), contingencyTag)
            : 0;
    // Marks where this section's lines begin, so they can all be removed later. With an initially
    // empty report the title and blank line make this 2 for the first section; the header fills 2
    // to 4, option-1 parameters 5 to 7, and erasing from 2 restores the earlier state.
    const int headerAt = report.size();
    report << QStringLiteral("Network name: %1  (Network Id: %2  Execution no: %3  Section Id: %4)")
                  .arg(networkName, section.GetIdStudy().trimmed())
                  .arg(section.GetExecuNo())
                  .arg(section.GetSectionId())
           << QStringLiteral("Section name: %1   (Contingency name: %2  Contingency Id: %3)")
                  .arg(section.GetTitle(), contingencyTag)
                  .arg(contingencyId)
           << QString();

    QVariantList local;
    QString engineParameterFile;
    if (comparison.EngineOnly) {
      // DataFolder refers to the caller's string, so the change is visible outside, and the next
      // section's folder is worked out with this one as input.
      comparison.DataFolder = QaDataFolder(comparison.QaRoot, comparison.DataFolder, QStringLiteral("Default"),
                                           section.GetBoroughName(comparison.Lists).trimmed(), networkName, kind,
                                           comparison.ModeOfAnalysis);
      const QString resultName =
          QaResultFileName(section.GetIdStudy(), section.GetExecuNo(), kind, contingencyId, version);
      const QString runFolder = comparison.DataFolder +
                                QaRunFolderName(section.GetIdStudy(), section.GetExecuNo(), kind, contingencyId) +
                                QLatin1Char('/');
      versions.Add(std::make_unique<TParvoQASectionVersionFile>(resultName, section.GetTitle(), contingencyTag,
                                                                QString::number(kind), versionText));
      if (!core::FileExists(runFolder + QStringLiteral("d1pc.txt"))) {
        // No deck kept for this section: nothing to run.
        report.erase(report.begin() + headerAt, report.end());
        // Neither counted nor flagged: the section keeps the QA flag it had.
        continue;
      }
      engineParameterFile = runFolder + QStringLiteral("engparam.txt");
      // The header lines stay in the report when this fails, so the message below shows which
      // section stopped the loop. With two differing sections before it, the result is 3.
      if (!RunQaEngineOnly(comparison, section, runFolder, comparison.DataFolder + resultName, local)) {
        report << QStringLiteral("Cannot solve this section! Verify please");
        return total + 1;
      }
    } else {
      TQaWindowRun run;
      // Three outcomes: not opened leaves the local list empty and still goes on to the
      // comparison; opened with a failure text is counted here; opened without one supplies the
      // values.
      const bool opened = comparison.Runner.SolveInWindow(section, kind, contingencyTag, run);
      if (opened && !run.Failure.isEmpty()) {
        // No results to compare: the failed run is the difference.
        report << QStringLiteral("VELCOR could not solve this section:");
        for (const QString& line : run.Failure.split(QLatin1Char('\n'))) report << QStringLiteral("    ") + line;
        report << QString();
        ++total;
        // Set here because the continue below skips the flag update at the end of the loop.
        SetSectionQaFlag(section, kind, true);
        continue;
      }
      if (opened) {
        engineParameterFile = run.EngineParameterFile;
        // The base comes without version and extension: a base ending in "_" with version 12 gives
        // a name ending in "_12.out".
        versions.Add(std::make_unique<TParvoQASectionVersionFile>(run.ResultBase + versionText + QStringLiteral(".out"),
                                                                  section.GetTitle(), contingencyTag,
                                                                  QString::number(kind), versionText));
        local = run.Values;
      }
    }
    if (optionOne) {
      report << QStringLiteral("Lumera used values by DFLT1MT.DAT: ") +
                    QaNetworkEngineParameterText(comparison, section, contingencyTag)
             << QStringLiteral("Velcor used values by DFLT1MT.DAT: ") +
                    QaEngineParameterText(ReadEngineParameterIndex(engineParameterFile))
             << QString();
    }
    // 0 stands for steady-state, otherwise the option number: kind 3 gives 0, kind 5 gives 1 and
    // kind 15 gives 6.
    const int type = !IsQaTransientKind(kind) ? 0 : QaTransientOptionOfKind(kind);
    // Local rows come first, network rows second. The report is passed along to take the lines on
    // differences.
    const bool equal = core::CompareNetworkAndStudyResults(local, network, report, type);
    // An agreeing section leaves no lines: its header goes again.
    if (equal)
      report.erase(report.begin() + headerAt, report.end());
    else
      ++total;
    // Written for agreement as well, so a section that now matches loses the flag an earlier
    // comparison left.
    SetSectionQaFlag(section, kind, !equal);
  }
  // Entries gathered in the loop reach the disk only here, including those of sections that
  // agreed.
  versions.SaveToFile(comparison.DataFolder, QAVersionFileName());
  return total;
}

}  // namespace velcor::network
