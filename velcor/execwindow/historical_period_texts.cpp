#include "velcor/execwindow/historical_period_texts.h"

#include <QtCore/QDate>
#include <QLabel>
#include <QVBoxLayout>

#include "velcor/core/record_layout.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"

namespace velcor::execwindow {

namespace {
// Items of the ranking report's selected line: the loading kind ("normal" or
// emergency), the period's date, and the text that names the peak's day.
constexpr int kRankingLoadingKind = 9;
constexpr int kRankingPeriodDate = 14;
constexpr int kRankingPeakText = 21;
}  // namespace

core::WiredService<HistoricalLoadControls>& HistoricalLoadControlsService() {
  static core::WiredService<HistoricalLoadControls> service("historical-load controls");
  return service;
}

bool UsesNormalTemperatureLimit(const HistoricalSelection& selection) {
  return selection.historicalMode && selection.rankingTag == 1 &&
         selection.rankingValues.value(kRankingLoadingKind) == QLatin1String("normal");
}

int DesignTemperatureLimit(const QVariantList& design, const HistoricalSelection& selection) {
  return UsesNormalTemperatureLimit(selection) ? Read(design, design::SsTemp) : Read(design, design::TrTemp);
}

QString TemperatureLimitKindText(const HistoricalSelection& selection) {
  return UsesNormalTemperatureLimit(selection) ? QStringLiteral("Normal") : QStringLiteral("Emergency");
}

QString HistoricalPeriodText(const HistoricalSelection& selection, const QString& loadDateCaption) {
  if (!selection.historicalMode || selection.rankingTag < 1) return QString();
  const QString date = selection.rankingValues.value(kRankingPeriodDate);
  if (selection.rankingTag == 1 || loadDateCaption.contains(QStringLiteral("Daily")))
    return QStringLiteral("Date: ") + date;
  return QStringLiteral("Week of: ") + date;
}

QString HistoricalPeriodSentence(const QString& periodText) {
  const QString from = periodText.toLower().contains(QLatin1String("week"))
                           ? QStringLiteral("Results correspond from week ")
                           : QStringLiteral("Results correspond from day ");
  return from + periodText.mid(periodText.indexOf(QLatin1Char(':')) + 2) +
         QStringLiteral(" based on your Historical Load Data.");
}

QString WeekBeforeEndDate(const QString& endDate) {
  const QDate end = QDate::fromString(endDate.trimmed(), QStringLiteral("MM/dd/yyyy"));
  return end.isValid() ? end.addDays(-6).toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

HistoricalSelection HistoricalSelectionOf(const TExecutionForm& window) {
  HistoricalSelection selection;
  selection.historicalMode = ExecutionWindowNeighboursService()->IsPexalSystemSelected();
  if (selection.historicalMode) selection.rankingTag = HistoricalLoadControlsService()->RankingReportTag();
  selection.rankingValues = window.RankingValues;
  return selection;
}

int GetDesignTemperatureLimit(const TExecutionForm& window, int designIndex) {
  return DesignTemperatureLimit(window.CableDesigns.value(designIndex).toList(), HistoricalSelectionOf(window));
}

QString GetTemperatureLimitKindText(const TExecutionForm& window) {
  return TemperatureLimitKindText(HistoricalSelectionOf(window));
}

QString GetHistoricalPeriodText(const TExecutionForm& window) {
  const HistoricalSelection selection = HistoricalSelectionOf(window);
  if (!selection.historicalMode || selection.rankingTag <= 1) return HistoricalPeriodText(selection, QString());
  return HistoricalPeriodText(selection, HistoricalLoadControlsService()->LoadDateCaption());
}

}  // namespace velcor::execwindow

namespace velcor::execwindow {

QString ExtractionNotice(const QString& hint, const HistoricalSelection& selection, const QString& day,
                         HistoricalLoadControls& controls) {
  if (selection.rankingTag == 1) {
    const QString item = selection.rankingValues.value(kRankingPeakText);
    const qsizetype on = item.indexOf(QStringLiteral("on "));
    const QString date = on < 0 ? QString() : item.mid(on + 3, 10);
    controls.ChooseDay(date);
    return hint + QLatin1Char(' ') + date + QStringLiteral(" before continue!");
  }
  if (!day.isEmpty()) controls.ChooseDay(day);
  if (controls.IsDayChosen()) return hint + QStringLiteral(" day ") + controls.DayText() + QStringLiteral(" before continue!");
  if (controls.IsWeekChosen())
    return hint + QStringLiteral(" week ") + controls.WeekText() + QStringLiteral(" before continue!");
  return hint + QStringLiteral(" week ") + WeekBeforeEndDate(controls.LoadDataEndDate()) +
         QStringLiteral(" before continue!");
}

void TExecutionForm::ShowHistoricalLoadExtraction(const QString& day) {
  if (!PexalExtractingHistoricalLoadDataPanel) {
    PexalExtractingHistoricalLoadDataPanel = new QWidget(this);
    auto* layout = new QVBoxLayout(PexalExtractingHistoricalLoadDataPanel);
    const QString caption = QStringLiteral("Extracting Historical Load Data of");
    PexalExtractingHistoricalLoadDataLabel = new QLabel(caption, PexalExtractingHistoricalLoadDataPanel);
    PexalExtractingHistoricalLoadDataLabel->setToolTip(caption);
    auto* wait = new QLabel(QStringLiteral("Please wait..."), PexalExtractingHistoricalLoadDataPanel);
    wait->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(PexalExtractingHistoricalLoadDataLabel);
    layout->addWidget(wait);
    PexalExtractingHistoricalLoadDataPanel->adjustSize();
  }
  PexalExtractingHistoricalLoadDataPanel->show();
  PexalExtractingHistoricalLoadDataPanel->raise();
  ResultSpeedButton->show();
  PexalExtractingHistoricalLoadDataPanel->repaint();
  ResultSpeedButton->repaint();

  HistoricalLoadControls& controls = *HistoricalLoadControlsService();
  HistoricalSelection selection;
  selection.historicalMode = true;
  selection.rankingTag = controls.RankingReportTag();
  selection.rankingValues = RankingValues;
  PexalExtractingHistoricalLoadDataLabel->setText(
      ExtractionNotice(PexalExtractingHistoricalLoadDataLabel->toolTip(), selection, day, controls));
  PexalExtractingHistoricalLoadDataLabel->repaint();
  controls.ExtractChosenPeriod();
  PexalExtractingHistoricalLoadDataPanel->hide();
}

}  // namespace velcor::execwindow
