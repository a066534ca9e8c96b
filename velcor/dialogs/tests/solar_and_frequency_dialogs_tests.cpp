// The solar radiation calculator and the frequency dialog on the offscreen
// platform.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_answerer.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/compute_solar_radiation_form.h"
#include "velcor/dialogs/frequency_form.h"
#include "velcor/dialogs/general_data_neighbours.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/solar_radiation.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;
using testing::Type;

// Switches the program-wide unit setting for one scope and puts the earlier value back at the end,
// so later tests don't inherit imperial units.
struct UnitsScope {
  // The member initialiser runs before the body, so the old setting is saved before it is
  // overwritten.
  explicit UnitsScope(bool metric) : was(core::IsMetricUnits()) { core::SetMetricUnits(metric); }
  ~UnitsScope() { core::SetMetricUnits(was); }
  bool was;
};

// A calculator on latitude 45° North, altitude 0 (the defaults otherwise).
struct Calculator {
  TComputeSolarRadiationForm form;
  Calculator() {
    form.show();
    Retype(form.LattitudeDegreesEdit, QStringLiteral("45"));
    Retype(form.AltitudeEdit, QStringLiteral("0"));
  }
  // The first entry of each list is a placeholder, so index 6 is June and index 21 is the 21st.
  // The month must be set before the day, because a new month puts the day list back to "DD".
  void DayAtHour(int month, int day, int hour) {
    form.DayAtHourRB->setChecked(true);
    form.SpecificDayOnMonthCB->setCurrentIndex(month);
    form.SpecificDayOnDayCB->setCurrentIndex(day);
    form.SpecificDayAtHourCB->setCurrentIndex(hour);
  }
  double Result() {
    form.ComputeButton->click();
    return form.GetResultText().toDouble();
  }
};

// The expected values carry one decimal, hence the tolerance of 0.06. A very clear day raises the
// intensity by 15 percent: 967.1 * 1.15 is about 1112.2.
TEST(SolarRadiationCalculator, ComputesTheClearSkyIntensityOfEachSoughtValue) {
  struct Case {
    const char* name;
    bool vertical;
    bool veryClear;
    bool yearMaximum;
    double expected;
  };
  const Case cases[] = {
      {"21 June at noon, horizontal", false, false, false, 967.1},
      {"21 June at noon, very clear", false, true, false, 1112.2},
      {"year maximum, horizontal", false, false, true, 967.2},
      {"year maximum, vertical", true, false, true, 928.4},
      {"year maximum, vertical, very clear", true, true, true, 928.4 * 1.15},
  };
  for (const Case& c : cases) {
    Calculator calculator;
    // The year maximum is what the form opens with, so those cases need no choice of their own.
    if (!c.yearMaximum) calculator.DayAtHour(6, 21, 12);
    calculator.form.VerticalRB->setChecked(c.vertical);
    calculator.form.VeryClearDayRB->setChecked(c.veryClear);
    EXPECT_NEAR(calculator.Result(), c.expected, 0.06) << c.name;
  }
  // One day's maximum at this date and latitude is its noon value.
  Calculator day;
  day.form.DayMaximumRB->setChecked(true);
  day.form.DayMaximumMonthCB->setCurrentIndex(6);
  day.form.DayMaximumDayCB->setCurrentIndex(21);
  EXPECT_NEAR(day.Result(), 967.1, 0.05);
  // The exact text matters because it is what the caller receives: three decimals, padded on the
  // left to nine characters.
  EXPECT_EQ(day.form.GetResultText(), QStringLiteral("  967.098"));
}

// The sign of the degrees applies to the whole angle: -5 degrees 30 minutes is -5.5, not -4.5.
// Seconds count as 1/3600, so 5 + 30/60 + 36/3600 = 5.51.
TEST(SolarRadiationCalculator, LatitudeSignFollowsTheDegreesAndTheDirectionList) {
  EXPECT_DOUBLE_EQ(LatitudeDegrees(-5, 30, 0), -5.5);
  EXPECT_DOUBLE_EQ(LatitudeDegrees(5, 30, 36), 5.51);

  TComputeSolarRadiationForm form;
  form.show();
  Retype(form.LattitudeDegreesEdit, QStringLiteral("-5"));
  EXPECT_EQ(form.LAttitudeDirectionCB->currentText(), "South");
  form.LAttitudeDirectionCB->setCurrentIndex(0);
  // Changing the index in code doesn't emit activated, which Qt keeps for a choice made by the
  // user, so the test emits it by hand.
  emit form.LAttitudeDirectionCB->activated(0);
  EXPECT_EQ(form.LattitudeDegreesEdit->text(), "5");
  form.LAttitudeDirectionCB->setCurrentIndex(1);
  emit form.LAttitudeDirectionCB->activated(1);
  EXPECT_EQ(form.LattitudeDegreesEdit->text(), "-5");

  // 0°30' South lies south of the equator although the degrees carry no sign.
  SolarRadiationQuery south;
  south.latitudeDegrees = -0.5;
  Calculator calculator;
  Retype(calculator.form.LattitudeDegreesEdit, QStringLiteral("0"));
  Retype(calculator.form.LattitudeMinutesEdit, QStringLiteral("30"));
  calculator.form.LAttitudeDirectionCB->setCurrentIndex(1);
  emit calculator.form.LAttitudeDirectionCB->activated(1);
  // Zero degrees can't show a minus sign, so here the direction list alone says that the latitude
  // is south.
  EXPECT_EQ(calculator.form.LattitudeDegreesEdit->text(), "0");
  calculator.DayAtHour(6, 21, 12);
  south.sought = SolarSought::DayAtHour;
  south.month = 6;
  south.day = 21;
  EXPECT_NEAR(calculator.Result(), SolarIntensity(south), 0.001);
  // The same latitude to the north gets clearly more sun on 21 June. A calculator that dropped the
  // direction would return this larger value and fail here.
  south.latitudeDegrees = 0.5;
  EXPECT_GT(SolarIntensity(south), calculator.Result() + 1.0);
}

TEST(SolarRadiationCalculator, ImperialUnitsTakeFeetAndGiveWattsPerSquareFoot) {
  SolarRadiationQuery query;
  query.latitudeDegrees = 45.0;
  // 304.8 metres are exactly the 1000 feet typed below, so both calculations describe the same
  // place.
  query.altitudeMetres = 304.8;
  const double metric = SolarIntensity(query);
  // Must come before the calculator, whose labels are checked for the units in force.
  UnitsScope imperial(false);
  Calculator calculator;
  EXPECT_EQ(calculator.form.IntensitySolarUnit->text(), QStringLiteral("W/ft²"));
  EXPECT_EQ(calculator.form.AltitudeLabel->text(), "Altitude (above mean sea level - AMSL in feet):");
  Retype(calculator.form.AltitudeEdit, QStringLiteral("1000"));
  // One square foot is 0.09290304 square metres, which turns watts per square metre into watts per
  // square foot.
  EXPECT_NEAR(calculator.Result(), metric * 0.09290304, 0.0005);
}

// OK and Calculate take turns: a calculation enables OK and disables Calculate, and a changed
// input does the reverse. That keeps a result from being accepted for inputs it doesn't belong to.
TEST(SolarRadiationCalculator, AnyChangeWithdrawsOkUntilCalculateRunsAgain) {
  platform::ui::MessageAnswerer answerer;
  Calculator calculator;
  TComputeSolarRadiationForm& form = calculator.form;
  calculator.Result();
  EXPECT_TRUE(form.OkButton->isEnabled());
  EXPECT_FALSE(form.ComputeButton->isEnabled());
  // The changes run in this order on one form and add up. The month change relies on the day
  // maximum having been chosen just before it.
  const std::function<void()> changes[] = {
      [&] { Type(form.AltitudeEdit, QStringLiteral("5")); },
      [&] { form.VerticalRB->setChecked(true); },
      [&] { form.VeryClearDayRB->setChecked(true); },
      [&] { form.DayMaximumRB->setChecked(true); },
      [&] { form.DayMaximumMonthCB->setCurrentIndex(5); },
      [&] { Retype(form.LattitudeSecondsEdit, QStringLiteral("7")); },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_TRUE(form.ComputeButton->isEnabled());
    // Once the day maximum is sought, Calculate needs a real month and day. Index 0 is the
    // placeholder, so a month is filled in where none was picked, and the day follows it.
    if (form.DayMaximumMonthCB->currentIndex() == 0) form.DayMaximumMonthCB->setCurrentIndex(3);
    form.DayMaximumDayCB->setCurrentIndex(1);
    calculator.Result();
    EXPECT_TRUE(form.OkButton->isEnabled());
  }
  form.OkButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(answerer.Count(), 0u);
}

// On opening, the year maximum is sought and needs no date, so the five lists are disabled.
// Choosing an option enables its own lists and leaves the others off.
TEST(SolarRadiationCalculator, DateListsFollowTheSoughtValueAndTheMonth) {
  TComputeSolarRadiationForm form;
  for (QComboBox* list : {form.DayMaximumMonthCB, form.DayMaximumDayCB, form.SpecificDayOnMonthCB,
                          form.SpecificDayOnDayCB, form.SpecificDayAtHourCB})
    EXPECT_FALSE(list->isEnabled());
  form.DayAtHourRB->setChecked(true);
  EXPECT_FALSE(form.DayMaximumMonthCB->isEnabled());
  EXPECT_TRUE(form.SpecificDayAtHourCB->isEnabled());
  // 24 hours and the placeholder.
  EXPECT_EQ(form.SpecificDayAtHourCB->count(), 25);
  const std::pair<int, int> months[] = {{2, 28}, {4, 30}, {11, 30}, {12, 31}};
  for (const auto& [month, days] : months) {
    // A day is picked first so that its return to "DD" after the month change can be seen. The
    // list holds the days of the month and the placeholder: February has 28 + 1 = 29 entries, with
    // no leap day.
    form.SpecificDayOnDayCB->setCurrentIndex(5);
    form.SpecificDayOnMonthCB->setCurrentIndex(month);
    EXPECT_EQ(form.SpecificDayOnDayCB->count(), days + 1) << month;
    EXPECT_EQ(form.SpecificDayOnDayCB->currentText(), "DD");
  }
}

// Each case has one bad input and expects one message, with the focus moved to the field to
// correct and no result shown. Own texts are compared by their start, numbered messages by number.
TEST(SolarRadiationCalculator, RefusesMissingAndOutOfRangeInputsWithTheFocusOnThem) {
  struct Case {
    const char* degrees;
    const char* minutes;
    const char* altitude;
    int sought;  // 0 year, 1 day maximum, 2 day at hour; dates left on MM/DD/HH unless month set
    int month;
    int number;          // string-table number, or 0 for a text of its own
    const char* text;    // start of that text
    const char* focus;
  };
  const Case cases[] = {
      {"-", "0", "0", 0, 0, 0, "Entry error! Please enter a valid latitude", "LattitudeDegreesEdit"},
      {"", "0", "0", 0, 0, 0, "Missing data error! Please enter the latitude", "LattitudeDegreesEdit"},
      {"45", "0", " ", 0, 0, 0, "Missing data error! Please enter the altitude", "AltitudeEdit"},
      {"91", "0", "0", 0, 0, 2000, "", "LattitudeDegreesEdit"},
      {"45", "60", "0", 0, 0, 2000, "", "LattitudeMinutesEdit"},
      {"45", "", "0", 0, 0, 1030, "", "LattitudeMinutesEdit"},
      {"45", "0", "0", 1, 0, 0, "Invalid data! Please select a valid month for option \"Day Maximum\"",
       "DayMaximumMonthCB"},
      {"45", "0", "0", 1, 3, 0, "Invalid data! Please select a valid day for option \"Day Maximum\"",
       "DayMaximumDayCB"},
      {"45", "0", "0", 2, 0, 0, "Invalid data! Please select a valid month for option \"Day at Hour\"",
       "SpecificDayOnMonthCB"},
  };
  for (const Case& c : cases) {
    platform::ui::MessageAnswerer answerer;
    TComputeSolarRadiationForm form;
    form.show();
    Retype(form.LattitudeDegreesEdit, QString::fromUtf8(c.degrees));
    Retype(form.LattitudeMinutesEdit, QString::fromUtf8(c.minutes));
    // Set directly, without keystrokes. The case with a single space shows that a blank altitude
    // counts as missing.
    form.AltitudeEdit->setText(QString::fromUtf8(c.altitude));
    if (c.sought == 1) {
      form.DayMaximumRB->setChecked(true);
      form.DayMaximumMonthCB->setCurrentIndex(c.month);
    } else if (c.sought == 2) {
      form.DayAtHourRB->setChecked(true);
      form.SpecificDayOnMonthCB->setCurrentIndex(c.month);
    }
    form.ComputeButton->click();
    // Stops the test here if no message came, because Last() below needs one. Exactly one also
    // means that checking ends at the first bad input.
    ASSERT_EQ(answerer.Count(), 1u) << c.degrees << " " << c.text;
    EXPECT_EQ(answerer.Last().number, c.number) << c.text;
    EXPECT_TRUE(answerer.Last().text.startsWith(QString::fromUtf8(c.text))) << answerer.Last().text.toStdString();
    // Asks the form for its own focus widget, which works even when the form isn't the active
    // window. The null check turns a missing focus into a plain mismatch.
    EXPECT_EQ(form.focusWidget() ? form.focusWidget()->objectName() : QString(), c.focus) << c.text;
    EXPECT_TRUE(form.GetResultText().isEmpty());
  }
  // The hour is checked once the day is chosen.
  platform::ui::MessageAnswerer answerer;
  Calculator calculator;
  // Month and day are valid, and hour index 0 is the placeholder, so the hour is the one thing
  // left to refuse.
  calculator.DayAtHour(3, 4, 0);
  calculator.form.ComputeButton->click();
  EXPECT_EQ(answerer.Last().text,
            "Invalid data! Please select a valid hour for option \"Day at Hour\" before to continue...");
  // OK without a result stays open.
  calculator.form.OkButton->click();
  EXPECT_NE(calculator.form.result(), QDialog::Accepted);
}

// The text travels from the result field through the service into the caller's string with its
// padding kept. The value is the year maximum, since no date was chosen.
TEST(SolarRadiationCalculator, GeneralDataDialogGetsTheResultTextOnOk) {
  ProgramExecutionDialogs dialogs;
  testing::WhenModalShows<TComputeSolarRadiationForm>([](TComputeSolarRadiationForm& shown) {
    EXPECT_EQ(shown.LattitudeDegreesEdit->text(), "0");
    Retype(shown.LattitudeDegreesEdit, QStringLiteral("45"));
    Retype(shown.AltitudeEdit, QStringLiteral("0"));
    shown.ComputeButton->click();
    shown.OkButton->click();
  });
  QString intensity;
  ASSERT_TRUE(GeneralDataNeighboursService()->ComputeSolarRadiation(intensity));
  EXPECT_EQ(intensity, QStringLiteral("  967.197"));
  testing::WhenModalShows<TComputeSolarRadiationForm>([](TComputeSolarRadiationForm& shown) {
    // The altitude typed in the first opening is gone, so the calculator starts afresh each time.
    // Closing it without OK makes the call return false.
    EXPECT_TRUE(shown.AltitudeEdit->text().isEmpty());
    shown.CloseButton->click();
  });
  EXPECT_FALSE(GeneralDataNeighboursService()->ComputeSolarRadiation(intensity));
}

// OK depends on the difference from the opening values, not on whether something was typed: going
// from 60 to 50 enables it, and typing 60 again disables it.
TEST(FrequencyDialog, OffersOkOnlyForValuesThatDifferFromTheOpeningOnes) {
  TFrequencyForm form;
  form.SetResistanceMethod(1);
  form.SetFrequency(60);
  form.show();
  EXPECT_EQ(form.ResisCB->currentText(), "IEC-228");
  EXPECT_FALSE(form.OkButton->isEnabled());
  Retype(form.FrequencyEdit, QStringLiteral("50"));
  EXPECT_TRUE(form.OkButton->isEnabled());
  Retype(form.FrequencyEdit, QStringLiteral("60"));
  EXPECT_FALSE(form.OkButton->isEnabled());
  form.ResisCB->setCurrentIndex(1);
  EXPECT_TRUE(form.OkButton->isEnabled());
  // The method is the list index plus one: index 0 is method 1, "IEC-228", and index 1 is method
  // 2, "Calculated".
  EXPECT_EQ(form.GetResistanceMethod(), 2);
  form.ResisCB->setCurrentIndex(0);
  EXPECT_FALSE(form.OkButton->isEnabled());
  for (const char* text : {"", "-"}) {
    Retype(form.FrequencyEdit, QString::fromLatin1(text));
    EXPECT_FALSE(form.OkButton->isEnabled()) << text;
  }
  // A lone "-" offers nothing even with the method changed.
  form.ResisCB->setCurrentIndex(1);
  EXPECT_FALSE(form.OkButton->isEnabled());
  // An emptied frequency with the method changed is refused, never stored as 0.
  platform::ui::MessageAnswerer answerer;
  Retype(form.FrequencyEdit, QString());
  // Unlike the lone "-", an empty field leaves OK enabled when the method differs. The refusal
  // then comes on the click, with message 1030, and the form stays open.
  ASSERT_TRUE(form.OkButton->isEnabled());
  form.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1030});
  EXPECT_TRUE(form.isVisible());

  TFrequencyForm calculated;
  calculated.SetResistanceMethod(2);
  EXPECT_EQ(calculated.ResisCB->currentText(), "Calculated");
}

TEST(FrequencyDialog, OnlyAnAdministratorMayChangeTheNetworkSettings) {
  for (const bool administrator : {false, true}) {
    platform::ui::MessageAnswerer answerer;
    TFrequencyForm form;
    form.SetResistanceMethod(1);
    form.SetFrequency(60);
    // The check is passed in as a function, so both answers can be tried without a real login.
    form.SetAdministratorCheck([administrator] { return administrator; });
    form.show();
    Retype(form.FrequencyEdit, QStringLiteral("50"));
    form.OkButton->click();
    // A refused change never accepts the form, so its result stays at Rejected, the value a dialog
    // starts with.
    EXPECT_EQ(form.result(), administrator ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(answerer.Count(), administrator ? 0u : 1u);
    if (!administrator) {
      EXPECT_EQ(answerer.Last().text, "Only the Administrator has the right to change the system frequency!");
    }
  }
}

// Both arguments go in and out: they fill the form on opening and are written back on OK. The
// untouched method comes back as 2.
TEST(FrequencyDialog, MainWindowPanelGetsTheChosenValuesOnOk) {
  ProgramFrequencyDialog dialog;
  testing::WhenModalShows<TFrequencyForm>([](TFrequencyForm& shown) {
    EXPECT_EQ(shown.FrequencyEdit->text(), "50");
    EXPECT_EQ(shown.ResisCB->currentText(), "Calculated");
    EXPECT_EQ(shown.focusWidget(), shown.FrequencyEdit);  // the dialog's own, whether or not it is active
    Retype(shown.FrequencyEdit, QStringLiteral("60\r"));
  });
  int frequency = 50;
  int method = 2;
  ASSERT_TRUE(dialog.AskFrequency(frequency, method));
  EXPECT_EQ(frequency, 60);
  EXPECT_EQ(method, 2);
  testing::WhenModalShows<TFrequencyForm>([](TFrequencyForm& shown) {
    Retype(shown.FrequencyEdit, QStringLiteral("25"));
    shown.CancelButton->click();
  });
  EXPECT_FALSE(dialog.AskFrequency(frequency, method));
  // The 25 typed before Cancel must not reach the caller, who still has the 60 from the first
  // call.
  EXPECT_EQ(frequency, 60);
}

}  // namespace
}  // namespace velcor::dialogs
