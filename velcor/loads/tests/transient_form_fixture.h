/*
 * Lets the transient form run without the real program around it. FakeHost answers the form's
 * questions from public fields, which a test sets beforehand and reads afterwards to see what the
 * form changed or reported. TransientWindow fills such a host with cables, curves and report lines
 * and hands it to the form; a test then sets the option and modes before it calls FormShow.
 */
#pragma once
// The transient results window over a stand-in execution window of two
// cables: "HOT" (selected, with a design) and "NONE" (no design).

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/loads/transient_form.h"

namespace velcor::loads::transient_testing {

class FakeHost : public TransientReportHost {
 public:
  execution::TExecutionRecord& Record() override { return window.record; }
  const QStringList& SteadyStateReport() override { return steadyState; }
  QString SteadyStateReportDate() override { return "01/02/2026 10:00"; }
  const QStringList& TransientReport() override { return transient; }
  QString TransientReportDate() override { return "01/02/2026 11:00"; }
  QVariantList& TransientCurves() override { return curves; }
  const QStringList& TransientReferenceCables() override { return references; }
  execwindow::TransientReportModes& ReportModes() override { return modes; }
  bool ShowsFeederIds() override { return feeders; }
  bool ShowsInstallationData() override { return installationData; }
  bool IsHistoricalLoadSimulation() override { return false; }
  QString HistoricalPeriodText() override { return QString(); }
  bool ReportsNormalTemperatures() override { return false; }
  QString RunFolder() override { return folder; }
  void ReportWindowClosed() override { ++closed; }
  void ShowCoordinates(const QString& text) override { coordinates = text; }
  int EventHour() override { return eventHour; }
  QString EventTimeText() override { return eventTime; }
  std::vector<CurvePortion> CurvePortions(bool load, const QString& key) override {
    // Records which curve was asked for, such as "load L1", since the same portions are returned
    // for both kinds and any key.
    asked << QStringLiteral("%1 %2").arg(load ? "load" : "heat", key);
    return portions;
  }
  std::optional<bool> HeatSourceInWattsPerMetre(const QString&) override { return heatInWatts; }
  QString StudyCaption() override { return "Study North"; }
  QString SectionCaption() override { return "Section 7"; }
  QString NetworkName(const QString& networkId) override { return "net " + networkId; }
  std::optional<QString> LoadTitle(const QString& loadId) override {
    return loadId == "L1" ? std::optional<QString>("Summer peak") : std::nullopt;
  }

  execution::testing::TestExecutionWindow window;
  QStringList steadyState, transient, references;
  QVariantList curves{QVariant()};
  execwindow::TransientReportModes modes;
  QString folder;
  int closed = 0;
  bool feeders = false;
  bool installationData = false;
  // A starting text that is not empty, so a test can tell a call with an empty string from no call
  // at all.
  QString coordinates = "untouched";
  int eventHour = 0;
  QString eventTime;
  std::vector<CurvePortion> portions;
  QStringList asked;
  std::optional<bool> heatInWatts;
};

// The points begin at index 1, after the leading number, each as its own list of x and y.
inline QVariantList Curve(const QList<QPointF>& points) {
  QVariantList curve{255};
  for (const QPointF& p : points) curve << QVariant(QVariantList{p.x(), p.y()});
  return curve;
}

class TransientWindow : public ::testing::Test {
 protected:
  TransientWindow() {
    using execution::testing::CableRow;
    host.window.SetCables({CableRow(1, "A", "HOT", 0, 1, 500), CableRow(2, "A", "NONE", 0.4, 1, 500)});
    host.window.AddDesign(execution::testing::Design("HOT"), execution::testing::Specific("HOT"));
    host.window.SetCableField(0, cable::Selected, 1);
    host.window.SetCableField(1, cable::Selected, 0);
    // References are offsets into the flat cable table, so the second cable is kCableFieldCount
    // and not 1.
    host.references = {"0", QString::number(kCableFieldCount)};
    // Entry 0 is an empty placeholder; the curves of the two referenced cables follow at 1 and 2.
    host.curves = {QVariant(), Curve({{0, 20}, {1, 200}, {2, 20}}), Curve({{0, 20}, {1, 30}})};
    host.transient = {"     Report created on 01/02/2026 11:00", ""};
    for (int i = 0; i < 10; ++i) host.transient << QStringLiteral("  transient line %1").arg(i);
    host.transient << "   1  [1.00 h]  PEAK 95.0";
    form.SetHost(&host);
  }
  void SetGeneral(TextItem item, const QString& value) { host.window.General()[item] = value; }
  void SetOption(int option) { host.window.General()[general::TransientOption] = option; }
  // An empty memo gives a list with one empty string, not an empty list.
  QStringList MemoLines() const { return form.Memo1->toPlainText().split(u'\n'); }

  // The form holds the host's address, so the host is declared first and destroyed after the form.
  FakeHost host;
  platform::ui::MessageAnswerer messages;
  TTransientForm form;
};

}  // namespace velcor::loads::transient_testing
