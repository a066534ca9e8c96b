// The dynamic-rating solve dialog, offscreen: the thermal history span, the
// layout by method, the refusals and the post-mortem box.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/ui/message_answerer.h"
#include "velcor/network/thermal_history_days.h"
#include "velcor/network/ui/tavoro_prototype_solve_form.h"

namespace velcor::network {
namespace {

// Supplies the two state callbacks of the dialog as fixed answers and fills in values that Solve
// accepts, so a test changes just the inputs it is about. The day count is left out, because the
// tests that need one enter it themselves.
struct SolveForm : TTavoroPrototypeSolveForm {
  // Both lambdas capture by copy, so they keep answering after the constructor's parameters are
  // gone.
  explicit SolveForm(bool postmortemDatabase = false, bool maintenance = false)
      : TTavoroPrototypeSolveForm([=] { return postmortemDatabase; }, [=] { return maintenance; }) {
    SetAmbient(25.0);
    SetNativeSoil(0.9);
    SetPnfFactor(1.0);
    SetEventTime(QStringLiteral("00h00"));
    SetExtendedResolutionHours(1.0);
    SetTavoroRangeTimeFrom(0.0);
    SetTavoroRangeTimeTo(24.0);
    SetTavoroResolutionHours(1.0);
  }
};

TEST(TavoroPrototypeSolveForm, TheDayCountGivesTheHiddenRangeByMethod) {
  struct Case {
    int method;
    const char* days;
    const char* from;
    const char* to;
  };
  // For three days the methods 999 to 1002 start at 3 * 24 = 72 and run one day further to 96,
  // while 1003 ends at 72 and starts one day earlier at 48. A count of 0 must give 0 to 0 for both
  // rules, not 0 to 24 or a negative start.
  const Case cases[] = {
      {999, "3", "72.00", "96.00"},  {1000, "3", "72.00", "96.00"}, {1001, "3", "72.00", "96.00"},
      {1002, "3", "72.00", "96.00"}, {1003, "3", "48.00", "72.00"}, {999, "0", "0.00", "0.00"},
      {1003, "0", "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    SolveForm form;
    // The method comes before the day count, since the same count gives a different range by
    // method.
    form.SetSimulationMethod(c.method);
    form.ExtendedHistoryTotDayEdit->setText(QString::fromLatin1(c.days));
    EXPECT_EQ(form.ExtendedTempTimeRangt1Edit->text(), c.from);
    EXPECT_EQ(form.ExtendedTempTimeRangt2Edit->text(), c.to);
    // The reports and rankings count the days of the range as typed here.
    EXPECT_EQ(ThermalHistoryDays(c.method, form.GetExtendedRangeTimeFrom(), form.GetExtendedRangeTimeTo()),
              QString::fromLatin1(c.days).toInt());
  }
}

// The opposite direction of the test above: the range is set and the day count is derived. For
// 1001 the start alone is enough, 72 / 24 = 3, whereas for 1003 it is the end of the range that
// equals the count times 24.
TEST(TavoroPrototypeSolveForm, AStoredRangeShowsItsDayCount) {
  SolveForm rigorous;
  rigorous.SetSimulationMethod(1001);
  rigorous.SetExtendedRangeTimeFrom(72.0);
  EXPECT_EQ(rigorous.ExtendedHistoryTotDayEdit->text(), "3");
  SolveForm continuous;
  continuous.SetSimulationMethod(1003);
  continuous.SetExtendedRangeTimeFrom(48.0);
  continuous.SetExtendedRangeTimeTo(72.0);
  EXPECT_EQ(continuous.ExtendedHistoryTotDayEdit->text(), "3");
  // Typing a day count rewrites the range, so showing a derived count must not feed back and shift
  // the range it came from.
  EXPECT_DOUBLE_EQ(continuous.GetExtendedRangeTimeFrom(), 48.0);
  EXPECT_DOUBLE_EQ(continuous.GetExtendedRangeTimeTo(), 72.0);
}

TEST(TavoroPrototypeSolveForm, TheLayoutFollowsTheMethod) {
  SolveForm form;
  form.show();
  // isHidden tells whether the widget itself was hidden; isVisible would also depend on its
  // parents being on screen.
  const auto shown = [](const QWidget* w) { return !w->isHidden(); };
  form.SetSimulationMethod(1000);  // rigorous cascade: no PNF, no history
  EXPECT_FALSE(shown(form.PNFEdit));
  EXPECT_FALSE(shown(form.ExtendedTimeGB));
  EXPECT_TRUE(shown(form.TavoroFinalGB));

  form.SetSimulationMethod(1001);
  form.SetSolveForEvent(0);
  // The handler runs after both settings, so the layout examined reflects the method together with
  // the history choice.
  form.TavoroPrototypeSimulationMethodRGClick();
  EXPECT_TRUE(shown(form.SolveThermalHistoryRB));
  EXPECT_EQ(form.ExtendedTimeGB->title(), "Stored thermal history simulation");
  EXPECT_FALSE(shown(form.TimeOfEventCB));
  EXPECT_FALSE(shown(form.TavoroFinalGB));
  EXPECT_FALSE(shown(form.SimulatePostMortemCB));
  // click() emits clicked as a user's press does, which setChecked would not.
  form.SolveEventRB->click();
  EXPECT_FALSE(shown(form.ExtendedTimeGB));
  EXPECT_TRUE(shown(form.PNFEdit));
  EXPECT_TRUE(shown(form.SimulatePostMortemCB));

  // The event choice above hid the history group; changing to 1003 must bring it back under
  // another title and take the event button away.
  form.SetSimulationMethod(1003);
  EXPECT_EQ(form.TavoroFinalGB->title(), "Tavoro Transient Simulation");
  EXPECT_EQ(form.ExtendedTimeGB->title(), "Extended-time Transient simulation");
  EXPECT_TRUE(shown(form.ExtendedTimeGB));
  EXPECT_FALSE(shown(form.SolveEventRB));

  // The component choices mirror each other.
  form.ExtendedTempTimeCompoRadioGroup->button(2)->click();
  // Button ids start at 0 and component types at 1, so id 2 of the extended group reads back as
  // type 3 through the getter of the other group.
  EXPECT_EQ(form.GetTavoroComponentType(), 3);
}

TEST(TavoroPrototypeSolveForm, SolveRefusesWhatIsMissingOrOutOfRangeNamingTheField) {
  platform::ui::MessageAnswerer answerer;
  const QString pnf = QStringLiteral("Actual network peak load/Peak yearly network load ( PNF ): ");
  struct Case {
    int method;
    const char* soil;
    const char* days;
    const char* pnf;
    const char* resolution;
    QString message;  // empty: accepted; a text ending in ": ": a range message naming the field
  };
  // The lower bound of the day count depends on the run: 0 passes for 999 but is refused for a
  // stored history with 1001, and the two messages differ accordingly.
  const Case cases[] = {
      {999, "0.90", "0", "1.00", "1.00", ""},
      {1001, "0.90", "0", "1.00", "1.00", "Error! Number of day(s) should be greater than 0"},
      {999, "0.90", "-1", "1.00", "1.00", "Error! Number of day(s) should be greater or equal to 0"},
      {999, "0.90", "", "1.00", "1.00",
       "Extended-time Transient simulation, Accumulate thermal history for: '' is not a valid integer value"},
      {999, "0.90", "1", "-", "1.00", pnf + "Error! Input data missing. Revised please"},
      {999, "0.90", "1", "2.50", "1.00", pnf},
      // A new event's soil where the network has no defaults.
      {999, "0.00", "1", "1.00", "1.00", "Native soil thermal resistivity, C-M/W: "},
      {1001, "0.90", "1", "1.00", "0.05", "Stored thermal history simulation, Resolution (Hrs): "},
      {1000, "0.90", "-1", "", "1.00", ""},  // neither the history nor the PNF is asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.soil) + "/" + c.days + "/" + c.pnf + "/" + c.resolution);
    SolveForm form;
    form.SetSimulationMethod(c.method);
    // Selects the stored history run, whose day count and resolution are then checked under that
    // group's title.
    if (c.method == 1001) form.SetSolveForEvent(0);
    form.TavoroPrototypeSimulationMethodRGClick();
    form.TavoroNativeSoilEdit->setText(QString::fromLatin1(c.soil));
    form.ExtendedHistoryTotDayEdit->setText(QString::fromLatin1(c.days));
    form.PNFEdit->setText(QString::fromLatin1(c.pnf));
    form.ExtendedTempTimeRest1Edit->setText(QString::fromLatin1(c.resolution));
    form.show();
    // Cleared just before Solve, so the count and the last message belong to this attempt alone.
    answerer.Clear();
    form.OkButtonClick();
    // A refused Solve leaves the dialog open, and its result stays at the initial 0.
    EXPECT_EQ(form.result(), c.message.isEmpty() ? TTavoroPrototypeSolveForm::kSolveResult : 0);
    if (c.message.isEmpty()) {
      EXPECT_EQ(answerer.Count(), 0u);
    } else if (c.message.endsWith(QLatin1String(": "))) {
      // ASSERT rather than EXPECT, because Last() is read next and needs a message to exist.
      ASSERT_EQ(answerer.Count(), 1u);
      EXPECT_TRUE(answerer.Last().text.startsWith(c.message)) << answerer.Last().text.toStdString();
      EXPECT_GT(answerer.Last().text.size(), c.message.size());  // the range follows
    } else {
      ASSERT_EQ(answerer.Count(), 1u);
      EXPECT_EQ(answerer.Last().text, c.message);
    }
  }
  SolveForm noHour;
  // Hour 24 does not count as an hour of the day and is reported as missing input, unlike the
  // 00h00 set by the constructor.
  noHour.SetEventTime(QStringLiteral("24h00"));
  answerer.Clear();
  noHour.OkButtonClick();
  EXPECT_EQ(answerer.Last().text, "Time of event: Error! Input data missing. Revised please");
}

TEST(TavoroPrototypeSolveForm, ThePostMortemBoxOnAPostMortemDatabaseAndAfterAStoredHistory) {
  SolveForm postmortem(true);
  // The stored value 0 loses to the database: the box is checked all the same and cannot be
  // changed.
  postmortem.SetPostMortem(0);
  postmortem.show();
  EXPECT_TRUE(postmortem.SimulatePostMortemCB->isChecked());
  EXPECT_FALSE(postmortem.SimulatePostMortemCB->isEnabled());

  SolveForm history;
  history.SetSimulationMethod(1001);
  history.SetSolveForEvent(0);
  history.SetPostMortem(0);
  history.show();
  // A stored history needs at least one day, otherwise Solve would stop at the day count and never
  // reach the result.
  history.ExtendedHistoryTotDayEdit->setText(QStringLiteral("2"));
  history.OkButtonClick();
  EXPECT_EQ(history.result(), TTavoroPrototypeSolveForm::kSolveResult);
  // Solving a stored history turns the post-mortem setting on although it was set to 0, while the
  // solve choice stays as it was.
  EXPECT_EQ(history.GetPostMortem(), 1);
  EXPECT_EQ(history.GetSolveForEvent(), 0);

  platform::ui::MessageAnswerer answerer;
  SolveForm maintenance(false, true);
  maintenance.show();
  maintenance.ExtendedHistoryTotDayEdit->setText(QStringLiteral("1"));
  maintenance.OkButtonClick();
  // Maintenance refuses the solve with otherwise valid input and leaves the dialog open, so Cancel
  // can still close it with its own result.
  EXPECT_EQ(maintenance.result(), 0);
  EXPECT_TRUE(answerer.Last().text.startsWith("WARNING! MAINTENANCE IN PROGRESS ON THE SERVER."));
  maintenance.CancelButtonClick();
  EXPECT_EQ(maintenance.result(), TTavoroPrototypeSolveForm::kCancelResult);
}

}  // namespace
}  // namespace velcor::network
