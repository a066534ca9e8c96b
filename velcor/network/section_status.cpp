/*
 * Keeps the analysis state of one section under one contingency and finds such records in lists.
 * Setters and getters turn the analysis kind into a group index through KindGroup and then touch
 * that one slot, so kinds of the same group overwrite each other's time, status and error code.
 * The solved tests read the status text back through GetStatus. The file name methods hand the
 * record itself, with a fixed kind, to the result file functions.
 */
#include "velcor/network/section_status.h"

#include "velcor/network/network_lists.h"
#include "velcor/network/result_files.h"

namespace velcor::network {

// The returned number indexes groups_ directly, so it has to stay below kKindGroups; a new group
// needs that constant raised as well. Kind 16, for example, gives 4, the last slot, while kind 7
// gives no group, and callers must test for that before indexing.
std::optional<int> KindGroup(int kind) {
  switch (kind) {
    case 1: return 0;
    case 2: return 1;
    case 3:
    case 4: return 2;
    case 5:
    case 6: return 3;
    case 15:
    case 16: return 4;
    default: return std::nullopt;
  }
}

bool IsSolvedText(const QString& status) { return status.contains(QLatin1String("solved"), Qt::CaseInsensitive); }
bool IsReadyText(const QString& status) { return status.contains(QLatin1String("ready"), Qt::CaseInsensitive); }
// Case matters here, unlike in the two tests above: "Solved" passes IsSolvedText but fails this
// one, while "SOLVED" passes both.
bool IsSolvedInCapitals(const QString& status) { return status.contains(QLatin1String("SOLVED")); }

QString ReportStateText(int state) {
  switch (state) {
    // The blanks around these texts are part of the value, so a comparison with a displayed text
    // has to include them.
    case 0: return QStringLiteral("  -      ");
    case 1: return QStringLiteral(" Prepare report ");
    case 2: return QStringLiteral("Report ready");
    default: return {};
  }
}

// The checked text is trimmed and read as a number, so " 1 " gives 1 and text that is no number
// gives 0. IsChecked accepts exactly 1, so "2" also counts as unchecked. ResultFileKey is not
// filled here and stays empty until someone assigns it.
TParvoStatusSectionInfo::TParvoStatusSectionInfo(int sectionId, int execuNo, QString idStudy, const QString& checked,
                                                 QString contingencyTag, int contingencyId)
    : IdStudy(std::move(idStudy)),
      ExecuNo(execuNo),
      ContingencyId(contingencyId),
      SectionId(sectionId),
      Checked(checked.trimmed().toInt()),
      ContingencyTag(std::move(contingencyTag)) {}

// A kind outside the groups is dropped silently. The time is shared within a group: setting it for
// kind 3 also changes what GetReportState returns for 4.
void TParvoStatusSectionInfo::SetReportState(int kind, int serverTime) {
  if (const std::optional<int> group = KindGroup(kind)) groups_[*group].statusTime = serverTime;
}

bool TParvoStatusSectionInfo::IsTemperatureRunSolved() const {
  QString status;
  GetStatus(2, status);
  return IsSolvedText(status);
}

// Reads through kind 15, but a status stored under 16 gives the same answer because both use group
// 4.
bool TParvoStatusSectionInfo::IsOption6Solved() const {
  QString status;
  GetStatus(15, status);
  return IsSolvedText(status);
}

int TParvoStatusSectionInfo::GetReportState(int kind) const {
  const std::optional<int> group = KindGroup(kind);
  return group ? groups_[*group].statusTime : 0;
}

void TParvoStatusSectionInfo::SetStatus(int kind, const QString& status) {
  if (const std::optional<int> group = KindGroup(kind)) groups_[*group].status = status;
}

void TParvoStatusSectionInfo::SetErrorCode(int kind, const QString& code) {
  if (const std::optional<int> group = KindGroup(kind)) groups_[*group].errorCode = code;
}

void TParvoStatusSectionInfo::GetStatus(int kind, QString& status) const {
  if (const std::optional<int> group = KindGroup(kind)) status = groups_[*group].status;
}

void TParvoStatusSectionInfo::GetErrorCode(int kind, QString& code) const {
  if (const std::optional<int> group = KindGroup(kind)) code = groups_[*group].errorCode;
}

// The missing import hides the stored status without changing it, so GetStatus can still return
// "Ready" while this gives "Missing Amps". For a kind without a group, text keeps what the caller
// had in it.
void TParvoStatusSectionInfo::GetStatusText(const TNetworkLists& lists, int kind, QString& text) const {
  const std::optional<int> group = KindGroup(kind);
  if (!group) return;
  // Only the design run needs no load flows.
  if (kind != 1 && lists.GetLastResultsImportDate(IdStudy).isEmpty())
    text = kMissingAmps;
  else
    text = groups_[*group].status;
}

void TParvoStatusSectionInfo::GetStatusText(int kind, QString& text) const {
  GetStatusText(*NetworkListsService(), kind, text);
}

void TParvoStatusSectionInfo::DesignRunFileName(const TReportFolders& folders, int caseId, QString& name) const {
  name = *ResultFileName(folders, *this, 1, false, caseId);
}

void TParvoStatusSectionInfo::TemperatureRunFileName(const TReportFolders& folders, int caseId, QString& name) const {
  name = *ResultFileName(folders, *this, 2, false, caseId);
}

// Kind 3 stands for the pair 3 and 4 here; the loadCurves argument, which the design and
// temperature runs fix at false, is left to the caller.
void TParvoStatusSectionInfo::InitiationRunFileName(const TReportFolders& folders, int caseId, bool loadCurves,
                                                    QString& name) const {
  name = *ResultFileName(folders, *this, 3, loadCurves, caseId);
}

void TParvoStatusSectionInfo::Option1FileName(const TReportFolders& folders, int caseId, bool loadCurves,
                                              QString& name) const {
  name = *ResultFileName(folders, *this, 5, loadCurves, caseId);
}

void TParvoStatusSectionInfo::Option6FileName(const TReportFolders& folders, int caseId, bool loadCurves,
                                              QString& name) const {
  name = *ResultFileName(folders, *this, 15, loadCurves, caseId);
}

int TParvoStatusSectionInfo::SectionResultFileName(const TReportFolders& folders, int kind, bool loadCurves,
                                                   int caseId, int defaultsTimeStamp) const {
  // The namespace has to be written out, because inside the class the plain name finds this member
  // and hides the free function.
  return network::SectionResultFileName(folders, *this, kind, loadCurves, caseId, defaultsTimeStamp);
}

// An owning list deletes its records from last to first; a referring list just forgets its
// pointers. Once the owner has been cleared, the pointers still held by other lists must not be
// used.
void TParvoStatusSectionInfoList::Clear() {
  if (owns_)
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) delete *it;
  records_.clear();
}

// Searches in the order of adding and returns the first match. Add does not check for duplicates,
// so a later record with the same three values stays hidden behind the earlier one.
TParvoStatusSectionInfo* TParvoStatusSectionInfoList::Find(const QString& contingencyTag, const QString& idStudy,
                                                           int execuNo) const {
  for (TParvoStatusSectionInfo* record : records_)
    if (record->GetContingencyTag() == contingencyTag && record->GetIdStudy() == idStudy &&
        record->GetExecuNo() == execuNo)
      return record;
  return nullptr;
}

TParvoStatusSectionInfo* TParvoStatusSectionInfoList::FindByContingencyTag(const QString& contingencyTag) const {
  for (TParvoStatusSectionInfo* record : records_)
    if (record->GetContingencyTag() == contingencyTag) return record;
  return nullptr;
}

}  // namespace velcor::network
