#pragma once
// Historical-load simulation: which temperature limit a design is judged
// against, the period line of the reports, and the notice shown while the
// navigator extracts the period's loads. The ranking report window hands its
// selection over as the window's RankingValues and its Tag.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

// The navigator's historical-load page: its day and week controls and the
// extraction of the chosen period.
class HistoricalLoadPageControls {
 public:
  virtual ~HistoricalLoadPageControls() = default;
  // The caption of the navigator's load date label ("Daily load on ...").
  virtual QString LoadDateCaption() = 0;
  // The last date of the recorded data, "mm/dd/yyyy".
  virtual QString LoadDataEndDate() = 0;
  virtual bool IsDayChosen() = 0;
  virtual bool IsWeekChosen() = 0;
  // Chooses working on one day and puts `day` into its edit.
  virtual void ChooseDay(const QString& day) = 0;
  virtual QString DayText() = 0;
  virtual QString WeekText() = 0;
  // Makes the load page active and extracts the chosen period's loads.
  virtual void ExtractChosenPeriod() = 0;
};

// The exceedance-ranking report window and the navigator's historical-load
// controls, as far as these texts need them.
class HistoricalLoadControls : public HistoricalLoadPageControls {
 public:
  // The ranking report window's Tag: 0 when it hands nothing over.
  virtual int RankingReportTag() = 0;
  // Its Hint: the "|"-separated values it hands over.
  virtual QString RankingReportHint() = 0;
  // The navigator on its historical-load page, or on its study page.
  virtual void ShowNavigatorPage(bool historicalLoadPage) = 0;
  // A window that read the report's values has closed: the report opened
  // for a ranked day shows again as it was; any other hand-over ends.
  virtual void RankedWindowClosed() = 0;
};

core::WiredService<HistoricalLoadControls>& HistoricalLoadControlsService();

// What the texts depend on.
struct HistoricalSelection {
  bool historicalMode = false;
  int rankingTag = 0;
  QStringList rankingValues;
};

bool UsesNormalTemperatureLimit(const HistoricalSelection& selection);
// SS_TEMP of the design under the normal limit, else TR_TEMP.
int DesignTemperatureLimit(const QVariantList& design, const HistoricalSelection& selection);
QString TemperatureLimitKindText(const HistoricalSelection& selection);
QString HistoricalPeriodText(const HistoricalSelection& selection, const QString& loadDateCaption);
// "Results correspond from week <date> based on your Historical Load Data."
// ("day" unless the period text names a week), the date being what follows
// the period text's ": ".
QString HistoricalPeriodSentence(const QString& periodText);
// The notice after the label's hint when neither a day nor a week is
// chosen: the week that ends on the last recorded day.
QString WeekBeforeEndDate(const QString& endDate);

// The window's own selection (main window mode, report window Tag, values).
HistoricalSelection HistoricalSelectionOf(const TExecutionForm& window);
int GetDesignTemperatureLimit(const TExecutionForm& window, int designIndex);
QString GetTemperatureLimitKindText(const TExecutionForm& window);
QString GetHistoricalPeriodText(const TExecutionForm& window);

// The caption of the extraction notice after the label's hint `hint`; chooses
// the day in the navigator where the selection or `day` names one.
QString ExtractionNotice(const QString& hint, const HistoricalSelection& selection, const QString& day,
                         HistoricalLoadControls& controls);

}  // namespace velcor::execwindow
