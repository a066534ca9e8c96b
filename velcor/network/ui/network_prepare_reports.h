#pragma once
// "&Prepare Reports..." of the Network page: every due report (report state
// 1) of the kinds asked for, over a group of sections, prepared one by one
// through the section report preparation; also the one report the viewer
// asks for.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace velcor::network {

class TNetworkPage;
class TParvoSectionInfo;
class TPrepareReportForm;
class TReportClientSolver;

// A report to prepare: the kind handed to the preparation and its contingency.
struct TDueReport {
  int Kind = 0;
  QString ContingencyTag;
};

// The report kinds a request names, in the order design run, temperature
// run, initiation run, option 6 (the step-curve kinds 4 and 16 when
// `modeOfAnalysis` is 0).
std::vector<int> AskedReportKinds(const QVariantList& kinds, int modeOfAnalysis);

// The due reports of a section for the requested kinds (1, 2, 3, 15), in
// the order design run, temperature run, initiation run, option 6; the
// design run always for the base case, the step-curve kinds 4 and 16 when
// `modeOfAnalysis` is 0.
std::vector<TDueReport> DueReports(const TParvoSectionInfo& section, const QVariantList& kinds, int modeOfAnalysis,
                                   const QString& contingencyTag);

class TNetworkPrepareReports : public QObject {
  Q_OBJECT
 public:
  // Connects "&Prepare Reports..." and enables it.
  TNetworkPrepareReports(TNetworkPage& page, TReportClientSolver& solver);

  // False when the configuration stays invalid, the dialog is cancelled or
  // the group has nothing to prepare.
  bool PrepareSectionReports(bool showDialog);
  // Groups 0 and 1; false when there was nothing to do.
  bool PrepareReportsForTaggedSections(int group, const QVariantList& kinds);
  // Groups 2 and 3; false when there was nothing to do.
  bool PrepareReportsForListedSections(int group, const QVariantList& kinds);
  // One section's report of a kind, for a contingency; `failure` (when
  // given) says why no report was made.
  bool PrepareSectionReport(TParvoSectionInfo& section, int kind, bool ranking, const QString& contingencyTag,
                            QString* failure = nullptr);

  // Shows the dialog: true on OK; tests answer it.
  std::function<bool(TPrepareReportForm& dialog)> RunDialog;

 private:
  std::vector<TParvoSectionInfo*> SectionsOfGroup(int group) const;
  int CountDueReports(const std::vector<TParvoSectionInfo*>& sections, const QVariantList& kinds) const;
  // Prepares every due report until one fails, names the reports whose run
  // failed, then refills the list.
  void PrepareDueReports(const std::vector<TParvoSectionInfo*>& sections, const QVariantList& kinds);
  // The page's contingency while its box is enabled; else (the design view,
  // which shows the base case alone) empty: each network's chosen one.
  QString ChosenContingency() const;
  QString ChosenContingencyOf(const TParvoSectionInfo& section) const;
  // The page keeps the report states of the analysis it shows: those of the
  // other kinds asked are read from the server before the count, and the
  // shown kind's states come back after the preparation.
  void LoadStatusOfKindsNotShown(const QVariantList& kinds);
  void ShowStatusOfShownKind();

  bool otherKindsLoaded_ = false;
  TNetworkPage& page_;
  TReportClientSolver& solver_;
};

}  // namespace velcor::network
