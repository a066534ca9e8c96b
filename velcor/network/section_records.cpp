/*
 * Keeps what the navigator knows of each network section, with its statuses, report files and
 * tags, and writes the section lists shown to the user. State is stored per analysis kind through
 * KindGroup, and report files and states also per unit system. The Fill functions choose which
 * sections to walk and hand them to one shared Fill, which filters them, formats a line for each
 * and adds a matching link, so that a line can be traced back to its section. Tags are kept apart
 * from the sections and are found by study and execution number.
 */
#include "velcor/network/section_records.h"

#include <algorithm>
#include <stdexcept>

#include "velcor/core/units.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/load_flow_tables.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_table.h"
#include "velcor/network/result_files.h"
#include "velcor/network/section_status.h"

namespace velcor::network {

// The list takes ownership. The returned pointer stays valid when more tags are added, because
// only the owning pointers move when the vector grows.
TParvoSectionTag* TParvoSectionTagList::Add(std::unique_ptr<TParvoSectionTag> tag) {
  tags_.push_back(std::move(tag));
  return tags_.back().get();
}

TParvoSectionTag* TParvoSectionTagList::Find(const QString& idStudy, int execuNo) const {
  for (const auto& tag : tags_)
    if (tag->GetIdStudy() == idStudy && tag->GetExecuNo() == execuNo) return tag.get();
  return nullptr;
}

int TParvoSectionTagList::CountTagged() const {
  int count = 0;
  for (const auto& tag : tags_)
    if (tag->GetTagged()) ++count;
  return count;
}

TParvoSectionTag* TParvoSectionTagList::FirstTagged() const {
  for (const auto& tag : tags_)
    if (tag->GetTagged()) return tag.get();
  return nullptr;
}

QString TParvoSectionInfo::GetNetworkName(const TNetworkLists& lists) const { return lists.GetNetworkName(IdStudy); }

QString TParvoSectionInfo::GetBoroughName(const TNetworkLists& lists) const {
  return lists.GetBoroughNameOfNetwork(IdStudy);
}

// The overloads without an argument read the lists from NetworkListsService(), which must be
// available before they are called.
QString TParvoSectionInfo::GetNetworkName() const { return GetNetworkName(*NetworkListsService()); }
QString TParvoSectionInfo::GetBoroughName() const { return GetBoroughName(*NetworkListsService()); }

bool TParvoSectionInfo::IsCurrentReady() const { return IsReadyText(CurrentStatus); }
bool TParvoSectionInfo::IsCurrentSolved() const { return IsSolvedText(CurrentStatus); }
bool TParvoSectionInfo::IsSteadyStateSolved() const { return IsSolvedText(SteadyStateStatus); }
bool TParvoSectionInfo::IsTransientSolved() const { return IsSolvedText(TransientStatus); }

// A kind that KindGroup does not know is ignored here, and reading it back gives an empty text.
// The other setters and getters by kind follow the same rule.
void TParvoSectionInfo::SetAnalysisStatus(int kind, const QString& status) {
  if (const std::optional<int> group = KindGroup(kind)) AnalysisStatus[*group] = status;
}

QString TParvoSectionInfo::GetAnalysisStatus(int kind) const {
  const std::optional<int> group = KindGroup(kind);
  return group ? AnalysisStatus[*group] : QString();
}

// Kinds 5 and 6 share the status of kind 5; every other kind, 16 included, reads that of kind 15.
QString TParvoSectionInfo::GetTransientOptionStatus(int kind) const {
  return GetAnalysisStatus(kind == 5 || kind == 6 ? 5 : 15);
}

void TParvoSectionInfo::SetQaFailed(int kind, bool failed) {
  const std::optional<int> group = KindGroup(kind);
  if (!group) return;
  // Besides the flag of the kind's group, one overall flag is overwritten: the transient one for
  // kinds above 4, else the steady-state one. It holds the result of the last call rather than a
  // sum of them, and it is the flag that section filter 7 reads.
  QaFailed[*group] = failed;
  (kind > 4 ? TransientQaFailed : SteadyStateQaFailed) = failed;
}

bool TParvoSectionInfo::GetQaFailed(int kind) const {
  const std::optional<int> group = KindGroup(kind);
  return group && QaFailed[*group];
}

void TParvoSectionInfo::SetReportState(int kind, int state) {
  // The unit system in force picks the slot, 1 for metric and 0 otherwise. A state set in one
  // system is not seen after a switch to the other.
  if (const std::optional<int> group = KindGroup(kind)) ReportStates[*group][core::IsMetricUnits()] = state;
}

int TParvoSectionInfo::GetReportStateOfKind(int kind) const {
  const std::optional<int> group = KindGroup(kind);
  return group ? ReportStates[*group][core::IsMetricUnits()] : 0;
}

void TParvoSectionInfo::GetCurrentReportStateText(QString& text) const {
  // Leaves `text` as it was when the current kind has no group, so the caller has to start with a
  // text it can use.
  if (KindGroup(CurrentKind)) text = network::ReportStateText(GetCurrentReportState());
}

void TParvoSectionInfo::ReportStateText(int state, QString& text) { text = network::ReportStateText(state); }

void TParvoSectionInfo::SetReportFile(int kind, const QString& name) {
  if (const std::optional<int> group = KindGroup(kind)) ReportFiles[*group][core::IsMetricUnits()] = name;
}

QString TParvoSectionInfo::GetReportFile(int kind) const {
  const std::optional<int> group = KindGroup(kind);
  return group ? ReportFiles[*group][core::IsMetricUnits()] : QString();
}

// Clears both unit systems, not only the one in force, since the result behind both reports is
// gone. The file is removed before its name is cleared, as the name is the only way to find it.
void TParvoSectionInfo::ClearReports(const TReportFolders& folders, int kind) {
  const std::optional<int> group = KindGroup(kind);
  if (!group) return;
  for (int metric : {0, 1}) {
    if (!ReportFiles[*group][metric].isEmpty()) RemoveResultFile(folders, ReportFiles[*group][metric]);
    ReportFiles[*group][metric].clear();
    ReportStates[*group][metric] = 0;
  }
}

// The order matters: the report state is stored first, so that ClearReports can reset it. A status
// that is not solved, given with report state 2, therefore ends with state 0 and no report files.
// AnalysisStatus is not touched here; SetAnalysisStatus sets it.
void TParvoSectionInfo::SetKindState(const TReportFolders& folders, int kind, const QString& status, int reportState) {
  if (kind == CurrentKind) CurrentStatus = status;
  SetReportState(kind, reportState);
  if (!IsSolvedInCapitals(status)) ClearReports(folders, kind);
}

// Looks for load flow rows with 1.0 ampere or less. A primary hit settles the answer, and for the
// base case the primary table alone decides; the secondary table is asked only for other
// contingencies.
bool TParvoSectionInfo::HasNoAmps(TDBBaseTableParvoPrimaryLoadFlow& primary,
                                  TDBBaseTableParvoSecondaryLoadFlow& secondary, int contingencyId,
                                  const QString& contingencyTag) const {
  const BoundValues keys = {{QStringLiteral("SECTIONID"), SectionId}, {QStringLiteral("CONTINGENCYID"), contingencyId}};
  const bool primaryFound = SelectBound(
      primary,
      QStringLiteral("Select AMPS from PRIMARYLF WHERE SECTIONID = :SECTIONID AND CONTINGENCYID = :CONTINGENCYID AND AMPS <= 1.0"),
      keys);
  if (primaryFound || contingencyTag == kBaseCaseTag) return primaryFound;
  return SelectBound(
      secondary,
      QStringLiteral("Select AMPS from SECONDARYLF WHERE SECTIONID = :SECTIONID AND CONTINGENCYID = :CONTINGENCYID AND AMPS <= 1.0"),
      keys);
}

TParvoSectionInfo* TParvoSectionInfoList::Find(const QString& idStudy, int execuNo) const {
  for (TParvoSectionInfo* section : sections_)
    if (section->GetIdStudy() == idStudy && section->GetExecuNo() == execuNo) return section;
  return nullptr;
}

// Titles are compared without regard to case, and of several equal titles the first in the list is
// returned.
TParvoSectionInfo* TParvoSectionInfoList::FindByTitle(const QString& title) const {
  for (TParvoSectionInfo* section : sections_)
    if (section->GetTitle().compare(title, Qt::CaseInsensitive) == 0) return section;
  return nullptr;
}

void TParvoSectionInfoList::Remove(const TParvoSectionInfo* section) {
  // Erasing only drops the pointer, so in an owning list the section would never be freed. In a
  // list that does not own its sections the section lives on, and one that is not in the list
  // changes nothing.
  if (owns_) throw std::logic_error("a list that owns its sections frees them through Clear");
  sections_.erase(std::remove(sections_.begin(), sections_.end(), section), sections_.end());
}

void TParvoSectionInfoList::Clear() {
  // Owned sections are deleted last to first. A list that does not own them just forgets the
  // pointers.
  if (owns_)
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) delete *it;
  sections_.clear();
}

namespace {

// The filters exclude each other; a number without a case, such as 1, lets every section pass. For
// filter 2 a section without a tag counts as not tagged.
bool PassesSectionFilter(const TParvoSectionInfo& section, const TSectionFill& fill, const TNoAmpsFilter* noAmps) {
  switch (fill.SectionFilter) {
    case 2: {
      const TParvoSectionTag* tag = fill.Tags.Find(section.GetIdStudy(), section.GetExecuNo());
      return tag && tag->GetTagged();
    }
    case 3: return section.IsModified();
    case 4: return section.IsOptimised();
    case 5: return section.HasSecondaryCable();
    case 6: return !section.GetLastChangeUser().isEmpty();
    case 7: return fill.Kind > 4 ? section.GetTransientQaFailed() : section.GetSteadyStateQaFailed();
    case 8: return !section.IsOptimised();
    case 9: return section.HasHeatSource();
    // Runs up to two queries per section, so it is costly on long lists. Without the load flow
    // tables, as in FillAll and FillBorough, every section passes.
    case 10:
      return !noAmps ||
             section.HasNoAmps(noAmps->Primary, noAmps->Secondary, noAmps->ContingencyId, noAmps->ContingencyTag);
    default: return true;
  }
}

// Both filters must pass, and other values than 2 and 3 do not restrict. Report filter 2 asks for
// state 1 and filter 3 for state 2, one less than the filter number.
bool PassesStatusAndReportFilters(const TParvoSectionInfo& section, const TSectionFill& fill) {
  if (fill.StatusFilter == 2 && !section.IsCurrentReady()) return false;
  if (fill.StatusFilter == 3 && !section.IsCurrentSolved()) return false;
  if (fill.ReportFilter == 2 && section.GetCurrentReportState() != 1) return false;
  if (fill.ReportFilter == 3 && section.GetCurrentReportState() != 2) return false;
  return true;
}

}  // namespace

QString TParvoSectionInfoList::FormatStatusLine(const TParvoSectionInfo& section) {
  // The flags take 14 characters in every case: 5 for optimised, 8 for the secondary cable and 1
  // for the modified star. A change to one variant must keep the width of the other.
  const QString prefix = QString(section.IsOptimised() ? " (Y) " : " (N) ") +
                         (section.HasSecondaryCable() ? "  (Y)   " : "  (N)   ") + (section.IsModified() ? "*" : " ");
  const QString& status = section.GetCurrentStatus();
  QString report;
  section.GetCurrentReportStateText(report);
  const auto blanks = [](int n) { return QString(n, u' '); };
  // The amounts of blanks depend on the report state, as the state's text differs. The
  // missing-amps status is tested first because it has spacing of its own, whatever the state.
  if (status == kMissingAmps) return blanks(2) + status + blanks(12) + report + blanks(8) + prefix + section.GetTitle();
  switch (section.GetCurrentReportState()) {
    case 0: return blanks(8) + status + blanks(17) + report + blanks(8) + prefix + section.GetTitle();
    case 1: return blanks(8) + status + blanks(7) + report + blanks(1) + prefix + section.GetTitle();
    default: return blanks(8) + status + blanks(9) + report + blanks(3) + prefix + section.GetTitle();
  }
}

QString TParvoSectionInfoList::FormatChangeLine(const TParvoSectionInfo& section, bool synchronise) {
  if (synchronise) return section.GetLastChangeDate() + QStringLiteral("   *") + section.GetTitle();
  return section.GetLastChangeDate() + QStringLiteral("   ") + section.GetTitle() + QStringLiteral(" (Changed by: ") +
         section.GetLastChangeUser().toUpper() + u')';
}

void TParvoSectionInfoList::Fill(const TSectionFill& fill, const std::vector<const TParvoSectionInfo*>& sections,
                                 Suffix suffix, const TNoAmpsFilter* noAmps) {
  links_.Clear();
  links_.SetCapacity(static_cast<int>(sections.size()));
  // The change format lists sections by their last change, so the status and report filters are
  // not applied to it. Only the section filter is.
  const bool changeFormat = fill.Synchronise || fill.SectionFilter == 6;
  for (const TParvoSectionInfo* section : sections) {
    if (!PassesSectionFilter(*section, fill, noAmps)) continue;
    QString line;
    if (changeFormat) {
      line = FormatChangeLine(*section, fill.Synchronise);
      if (suffix == Suffix::Borough)
        line += QStringLiteral(" (") + section->GetNetworkName(fill.Lists) + QStringLiteral(", ") +
                section->GetBoroughName(fill.Lists) + u')';
      else if (suffix == Suffix::Network)
        line += QStringLiteral(" (") + section->GetNetworkName(fill.Lists) + u')';
    } else {
      if (!PassesStatusAndReportFilters(*section, fill)) continue;
      line = FormatStatusLine(*section);
      if (suffix == Suffix::Borough) line += QStringLiteral(" (") + section->GetBoroughName(fill.Lists) + u')';
    }
    // Count() is read before the link is added, so the first link gets index 0. A link and its
    // line are added together, after the last filter, which keeps the two lists in step. The tag
    // may be nullptr.
    links_.Add(std::make_unique<TParvoSectionDataLinkToTable>(
        links_.Count(), section->GetIdStudy(), section->GetExecuNo(),
        fill.Tags.Find(section->GetIdStudy(), section->GetExecuNo())));
    fill.Lines << line;
  }
}

void TParvoSectionInfoList::FillAll(const TSectionFill& fill) {
  Fill(fill, {sections_.begin(), sections_.end()}, Suffix::Borough, nullptr);
}

void TParvoSectionInfoList::FillBorough(const TSectionFill& fill, const QString& boroughName) {
  std::vector<const TParvoSectionInfo*> walked;
  for (const TParvoSectionInfo* section : sections_)
    if (section->GetBoroughName(fill.Lists) == boroughName) walked.push_back(section);
  Fill(fill, walked, Suffix::Network, nullptr);
}

// Walks the sections of the list passed in, while the links are stored in this one.
void TParvoSectionInfoList::FillNetwork(const TSectionFill& fill, const TParvoSectionInfoList& sections,
                                        const TNoAmpsFilter& noAmps) {
  Fill(fill, {sections.sections_.begin(), sections.sections_.end()}, Suffix::None, &noAmps);
}

void TParvoSectionInfoList::FillFeeder(const TSectionFill& fill, const TParvoSectionInfoList& sections,
                                       const QStringList& feederSections, const TNoAmpsFilter& noAmps) {
  std::vector<const TParvoSectionInfo*> walked;
  for (const TParvoSectionInfo* section : sections.sections_)
    if (feederSections.contains(section->GetIdStudy() + u',' + QString::number(section->GetExecuNo()),
                                Qt::CaseInsensitive))
      walked.push_back(section);
  Fill(fill, walked, Suffix::None, &noAmps);
}

// Adds to `total` and `optimised` without resetting them, so the caller sets them to 0 first or
// sums over several boroughs.
void TParvoSectionInfoList::CountBoroughSections(const TNetworkLists& lists, const QString& boroughName, int& total,
                                                 int& optimised) const {
  for (const TParvoSectionInfo* section : sections_)
    if (section->GetBoroughName(lists) == boroughName) {
      ++total;
      if (section->IsOptimised()) ++optimised;
    }
}

void TParvoSectionInfoList::CountBoroughSections(const QString& boroughName, int& total, int& optimised) const {
  CountBoroughSections(*NetworkListsService(), boroughName, total, optimised);
}

int TParvoSectionInfoList::CountOptimised() const {
  int count = 0;
  for (const TParvoSectionInfo* section : sections_)
    if (section->IsOptimised()) ++count;
  return count;
}

}  // namespace velcor::network
