/*
 * Turns a site's latitude and altitude, the sky, the surface and a date choice into a solar
 * intensity in W/m² or W/ft². A changed input runs InputChanged, which turns Calculate on and OK
 * off; a successful calculation swaps them, so the buttons tell whether the result belongs to the
 * inputs. CheckInputs runs before a calculation and again before accepting, and ComputeIntensity
 * relies on it. The sign of the degrees and the North/South list are kept in step by
 * DegreesChanged and DirectionChosen. The caller reads the result as text.
 */
#include "velcor/dialogs/compute_solar_radiation_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/dialogs/solar_radiation.h"

namespace velcor::dialogs {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Used once for lengths and squared for areas: a square foot is 0.3048 * 0.3048 = 0.0929 m².
constexpr double kFootInMetres = 0.3048;

QLineEdit* NumberEdit(QWidget* owner, const char* name, const QString& text, bool integer) {
  auto* edit = new QLineEdit(text, owner);
  edit->setObjectName(QLatin1String(name));
  // Only the three latitude edits carry this mark; the altitude is read as a real number and goes
  // without it.
  if (integer) edit->setProperty("Tag", 1);
  return edit;
}

// Item 0 is the caption and item i is the number i, so a list's current index is itself the month,
// day or hour, and 0 or less means that nothing is chosen. CheckInputs and ComputeIntensity both
// depend on this.
QComboBox* List(QWidget* owner, const char* name, const QString& first, int last) {
  auto* list = new QComboBox(owner);
  list->setObjectName(QLatin1String(name));
  list->addItem(first);
  for (int i = 1; i <= last; ++i) list->addItem(QString::number(i));
  return list;
}

QRadioButton* Choice(QWidget* owner, const char* name, const QString& caption) {
  auto* button = new QRadioButton(caption, owner);
  button->setObjectName(QLatin1String(name));
  return button;
}

void Refuse(const QString& text, QWidget* focus) {
  platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, text);
  focus->setFocus();
}

// A day list of "DD" and the days of the chosen month, left on "DD".
void FillDayList(QComboBox* month, QComboBox* day) {
  // With the month back on "MM" the days are left as they were and only the selection is reset.
  // Otherwise the list is rebuilt, so that a day the new month lacks cannot stay selected.
  if (month->currentIndex() > 0) {
    day->clear();
    day->addItem(QStringLiteral("DD"));
    for (int d = 1; d <= DaysInMonth(month->currentIndex()); ++d) day->addItem(QString::number(d));
  }
  day->setCurrentIndex(0);
}

}  // namespace

TComputeSolarRadiationForm::TComputeSolarRadiationForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ComputeSolarRadiationForm"));
  setWindowTitle(QStringLiteral("Compute solar radiation"));
  WithoutCloseBox(*this);
  // The labels take the unit system once, here, while the calculation asks for it again at each
  // click, so it must not change while the dialog is open.
  const bool metric = core::IsMetricUnits();
  auto* column = new QVBoxLayout(this);

  auto* site = new QGridLayout;
  LattitudeDegreesEdit = NumberEdit(this, "LattitudeDegreesEdit", QStringLiteral("0"), true);
  LattitudeMinutesEdit = NumberEdit(this, "LattitudeMinutesEdit", QStringLiteral("0"), true);
  LattitudeSecondsEdit = NumberEdit(this, "LattitudeSecondsEdit", QStringLiteral("0"), true);
  LAttitudeDirectionCB = new QComboBox(this);
  LAttitudeDirectionCB->setObjectName(QStringLiteral("LAttitudeDirectionCB"));
  LAttitudeDirectionCB->addItems({QStringLiteral("North"), QStringLiteral("South")});
  site->addWidget(new QLabel(QStringLiteral("Latitude:"), this), 0, 0);
  site->addWidget(LattitudeDegreesEdit, 0, 1);
  site->addWidget(new QLabel(QStringLiteral("°"), this), 0, 2);
  site->addWidget(LattitudeMinutesEdit, 0, 3);
  site->addWidget(new QLabel(QStringLiteral("'"), this), 0, 4);
  site->addWidget(LattitudeSecondsEdit, 0, 5);
  site->addWidget(new QLabel(QStringLiteral("\""), this), 0, 6);
  site->addWidget(LAttitudeDirectionCB, 0, 7);
  const QString altitudeText = metric ? QStringLiteral("Altitude (above mean sea level - AMSL in meters):")
                                      : QStringLiteral("Altitude (above mean sea level - AMSL in feet):");
  AltitudeLabel = new QLabel(altitudeText, this);
  AltitudeLabel->setToolTip(altitudeText);
  AltitudeEdit = NumberEdit(this, "AltitudeEdit", QString(), false);
  site->addWidget(AltitudeLabel, 1, 0, 1, 6);
  site->addWidget(AltitudeEdit, 1, 6, 1, 2);
  column->addLayout(site);

  auto* options = new QHBoxLayout;
  // Adding a button to the box's layout makes the box its parent. Each box has its own group, so a
  // choice of installation never clears the choice of sky. The first button is checked before any
  // signal is connected, so no slot runs yet.
  auto pair = [this, options](const QString& caption, QRadioButton* a, QRadioButton* b) {
    auto* box = new QGroupBox(caption, this);
    auto* inside = new QVBoxLayout(box);
    inside->addWidget(a);
    inside->addWidget(b);
    auto* group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    a->setChecked(true);
    options->addWidget(box);
  };
  HorizontalRB = Choice(this, "HorizontalRB", QStringLiteral("Horizontal"));
  VerticalRB = Choice(this, "VerticalRB", QStringLiteral("Vertical"));
  pair(QStringLiteral("Installation"), HorizontalRB, VerticalRB);
  ClearDayRB = Choice(this, "ClearDayRB", QStringLiteral("Clear Day"));
  VeryClearDayRB = Choice(this, "VeryClearDayRB", QStringLiteral("Very Clear Day"));
  pair(QStringLiteral("Sky conditions"), ClearDayRB, VeryClearDayRB);
  column->addLayout(options);

  auto* sought = new QGroupBox(QStringLiteral("Compute"), this);
  auto* soughtGrid = new QGridLayout(sought);
  YearMaximumRB = Choice(this, "YearMaximumRB", QStringLiteral("Year Maximum"));
  DayMaximumRB = Choice(this, "DayMaximumRB", QStringLiteral("Day Maximum"));
  DayAtHourRB = Choice(this, "DayAtHourRB", QStringLiteral("Day at Hour"));
  // These three have no button group: sharing one parent box is what makes them exclude each
  // other.
  YearMaximumRB->setChecked(true);
  DayMaximumMonthCB = List(this, "DayMaximumMonthCB", QStringLiteral("MM"), 12);
  // All 31 days are offered until a month is chosen; FillDayList then fits the list to that month.
  DayMaximumDayCB = List(this, "DayMaximumDayCB", QStringLiteral("DD"), 31);
  SpecificDayOnMonthCB = List(this, "SpecificDayOnMonthCB", QStringLiteral("MM"), 12);
  SpecificDayOnDayCB = List(this, "SpecificDayOnDayCB", QStringLiteral("DD"), 31);
  SpecificDayAtHourCB = List(this, "SpecificDayAtHourCB", QStringLiteral("HH"), 24);
  soughtGrid->addWidget(YearMaximumRB, 0, 0);
  soughtGrid->addWidget(DayMaximumRB, 1, 0);
  soughtGrid->addWidget(DayMaximumMonthCB, 1, 1);
  soughtGrid->addWidget(DayMaximumDayCB, 1, 2);
  soughtGrid->addWidget(DayAtHourRB, 2, 0);
  soughtGrid->addWidget(SpecificDayOnMonthCB, 2, 1);
  soughtGrid->addWidget(SpecificDayOnDayCB, 2, 2);
  soughtGrid->addWidget(SpecificDayAtHourCB, 2, 3);
  column->addWidget(sought);

  auto* result = new QHBoxLayout;
  ComputeButton = AddButton(*this, *result, "ComputeButton", QStringLiteral("&Calculate"));
  ResultEdit = new QLineEdit(this);
  ResultEdit->setObjectName(QStringLiteral("ResultEdit"));
  // Disabled, so that the user cannot type a result; the text comes from ComputeButtonClick.
  ResultEdit->setEnabled(false);
  result->addWidget(ResultEdit);
  const QString unit = metric ? QStringLiteral("W/m²") : QStringLiteral("W/ft²");
  IntensitySolarUnit = new QLabel(unit, this);
  IntensitySolarUnit->setToolTip(unit);
  result->addWidget(IntensitySolarUnit);
  column->addLayout(result);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CloseButton = AddButton(*this, *bottom, "CloseButton", QStringLiteral("&Close"));
  column->addLayout(bottom);

  // The filter is handed OkButton itself, so it has to be created after the button row.
  auto* keys = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { CloseButtonClick(); });
  for (QLineEdit* edit : {LattitudeDegreesEdit, LattitudeMinutesEdit, LattitudeSecondsEdit, AltitudeEdit}) {
    keys->Install(edit);
    connect(edit, &QLineEdit::textChanged, this, &TComputeSolarRadiationForm::InputChanged);
  }
  connect(LattitudeDegreesEdit, &QLineEdit::textChanged, this, &TComputeSolarRadiationForm::DegreesChanged);
  // Only the user's choice rewrites the degrees; the degrees edit sets the list itself.
  connect(LAttitudeDirectionCB, &QComboBox::activated, this, &TComputeSolarRadiationForm::DirectionChosen);
  // The signal comes from the button going off as well as from the one coming on, so a single
  // choice runs these slots twice. They set states outright and can be repeated without effect.
  for (QRadioButton* button :
       {HorizontalRB, VerticalRB, ClearDayRB, VeryClearDayRB, YearMaximumRB, DayMaximumRB, DayAtHourRB})
    connect(button, &QRadioButton::toggled, this, &TComputeSolarRadiationForm::InputChanged);
  for (QRadioButton* button : {YearMaximumRB, DayMaximumRB, DayAtHourRB})
    connect(button, &QRadioButton::toggled, this, &TComputeSolarRadiationForm::SoughtValueChanged);
  for (QComboBox* list : {LAttitudeDirectionCB, DayMaximumMonthCB, DayMaximumDayCB, SpecificDayOnMonthCB,
                          SpecificDayOnDayCB, SpecificDayAtHourCB})
    connect(list, &QComboBox::currentIndexChanged, this, &TComputeSolarRadiationForm::InputChanged);
  connect(DayMaximumMonthCB, &QComboBox::currentIndexChanged, this,
          [this] { FillDayList(DayMaximumMonthCB, DayMaximumDayCB); });
  connect(SpecificDayOnMonthCB, &QComboBox::currentIndexChanged, this,
          [this] { FillDayList(SpecificDayOnMonthCB, SpecificDayOnDayCB); });
  connect(ComputeButton, &QPushButton::clicked, this, &TComputeSolarRadiationForm::ComputeButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TComputeSolarRadiationForm::OkButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TComputeSolarRadiationForm::CloseButtonClick);
  // Year Maximum was checked before the signals were connected, so this direct call is what first
  // disables the date lists.
  SoughtValueChanged();
}

void TComputeSolarRadiationForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  LattitudeDegreesEdit->setFocus();
}

QString TComputeSolarRadiationForm::GetResultText() const { return ResultEdit->text(); }

// The previous figure stays in ResultEdit after a change; it is the disabled OK button that keeps
// it from being accepted.
void TComputeSolarRadiationForm::InputChanged() {
  ComputeButton->setEnabled(true);
  OkButton->setEnabled(false);
}

void TComputeSolarRadiationForm::SoughtValueChanged() {
  const bool dayMaximum = DayMaximumRB->isChecked();
  const bool dayAtHour = DayAtHourRB->isChecked();
  DayMaximumMonthCB->setEnabled(dayMaximum);
  DayMaximumDayCB->setEnabled(dayMaximum);
  SpecificDayOnMonthCB->setEnabled(dayAtHour);
  SpecificDayOnDayCB->setEnabled(dayAtHour);
  SpecificDayAtHourCB->setEnabled(dayAtHour);
}

void TComputeSolarRadiationForm::DegreesChanged() {
  const QString text = LattitudeDegreesEdit->text().trimmed();
  // An empty text or a lone minus is a number still being typed, so the direction is left as it
  // was.
  if (text.isEmpty() || text == QLatin1String("-")) return;
  // Setting the index in code does not emit activated, so DirectionChosen is not called back from
  // here.
  LAttitudeDirectionCB->setCurrentIndex(text.toInt() < 0 ? 1 : 0);
}

// Changes only the sign: South turns 45 into -45, and North turns -45 into 45. With 0 degrees and
// South nothing is written, and ComputeIntensity takes the direction from the list instead. The
// new text runs DegreesChanged, which arrives at the same direction, so the two settle at once.
void TComputeSolarRadiationForm::DirectionChosen() {
  const QString text = LattitudeDegreesEdit->text().trimmed();
  const int degrees = text.toInt();
  if (LAttitudeDirectionCB->currentIndex() == 1) {
    if (degrees > 0) LattitudeDegreesEdit->setText(QLatin1Char('-') + text);
  } else if (text.startsWith(QLatin1Char('-'))) {
    LattitudeDegreesEdit->setText(text.mid(1));
  }
}

bool TComputeSolarRadiationForm::CheckDate(QComboBox* month, QComboBox* day, const QString& option) {
  // The month comes first because the day list is fitted to a month only once one is chosen; after
  // that, an index above 0 is a day which that month has.
  if (month->currentIndex() <= 0) {
    Refuse(QStringLiteral("Invalid data! Please select a valid month for option \"%1\" before to continue...").arg(option),
           month);
    return false;
  }
  if (day->currentIndex() <= 0) {
    Refuse(QStringLiteral("Invalid data! Please select a valid day for option \"%1\" before to continue...").arg(option),
           day);
    return false;
  }
  return true;
}

// Stops at the first input that fails, and the callers then leave the result and the buttons as
// they are. Blank fields and a lone minus get their own messages before the general number readers
// see them.
bool TComputeSolarRadiationForm::CheckInputs() {
  const QString degreesText = LattitudeDegreesEdit->text().trimmed();
  if (degreesText == QLatin1String("-")) {
    Refuse(QStringLiteral("Entry error! Please enter a valid latitude value in degress before to continue..."),
           LattitudeDegreesEdit);
    return false;
  }
  if (degreesText.isEmpty()) {
    Refuse(QStringLiteral("Missing data error! Please enter the latitude in degress before to continue..."),
           LattitudeDegreesEdit);
    return false;
  }
  if (AltitudeEdit->text().trimmed().isEmpty()) {
    Refuse(QStringLiteral("Missing data error! Please enter the altitude before to continue..."), AltitudeEdit);
    return false;
  }
  struct Range {
    QLineEdit* edit;
    int minimum;
    int maximum;
  };
  // Southern latitudes are entered as negative degrees, so the degrees alone may go below 0.
  for (const Range& r : {Range{LattitudeDegreesEdit, -90, 90}, Range{LattitudeMinutesEdit, 0, 59},
                         Range{LattitudeSecondsEdit, 0, 59}}) {
    int value = 0;
    if (!core::ReadEditInteger(*r.edit, value)) return false;
    if (!core::CheckIntegerRange(value, r.minimum, r.maximum)) {
      r.edit->setFocus();
      return false;
    }
  }
  // Read only to test that the altitude is a number; ComputeIntensity converts the text again.
  double altitude = 0.0;
  if (!core::ReadEditNumber(*AltitudeEdit, altitude)) return false;
  if (DayMaximumRB->isChecked()) return CheckDate(DayMaximumMonthCB, DayMaximumDayCB, QStringLiteral("Day Maximum"));
  if (DayAtHourRB->isChecked()) {
    if (!CheckDate(SpecificDayOnMonthCB, SpecificDayOnDayCB, QStringLiteral("Day at Hour"))) return false;
    if (SpecificDayAtHourCB->currentIndex() <= 0) {
      Refuse(QStringLiteral("Invalid data! Please select a valid hour for option \"Day at Hour\" before to continue..."),
             SpecificDayAtHourCB);
      return false;
    }
  }
  return true;
}

double TComputeSolarRadiationForm::ComputeIntensity() const {
  SolarRadiationQuery query;
  const int degrees = LattitudeDegreesEdit->text().trimmed().toInt();
  const int minutes = LattitudeMinutesEdit->text().trimmed().toInt();
  const int seconds = LattitudeSecondsEdit->text().trimmed().toInt();
  query.latitudeDegrees = LatitudeDegrees(degrees, minutes, seconds);
  // Degrees 0 carry no sign: the list says whether the minutes lie south.
  if (degrees == 0 && LAttitudeDirectionCB->currentIndex() == 1) query.latitudeDegrees = -query.latitudeDegrees;
  const double altitude = AltitudeEdit->text().trimmed().toDouble();
  // The query takes metres, so 1000 feet go in as 304.8.
  query.altitudeMetres = core::IsMetricUnits() ? altitude : altitude * kFootInMetres;
  query.vertical = VerticalRB->isChecked();
  query.veryClearDay = VeryClearDayRB->isChecked();
  if (DayMaximumRB->isChecked()) {
    query.sought = SolarSought::DayMaximum;
    query.month = DayMaximumMonthCB->currentIndex();
    query.day = DayMaximumDayCB->currentIndex();
  } else if (DayAtHourRB->isChecked()) {
    query.sought = SolarSought::DayAtHour;
    query.month = SpecificDayOnMonthCB->currentIndex();
    query.day = SpecificDayOnDayCB->currentIndex();
    query.hour = SpecificDayAtHourCB->currentIndex();
  }
  return SolarIntensity(query);
}

void TComputeSolarRadiationForm::ComputeButtonClick() {
  if (!CheckInputs()) return;
  double intensity = ComputeIntensity();
  // The ratio of the areas converts the figure: 1000 W/m² * 0.09290304 = 92.903 W/ft².
  if (!core::IsMetricUnits()) intensity *= kFootInMetres * kFootInMetres;
  // Padded to nine characters, so 950.25 becomes two blanks and 950.250. ResultEdit is not
  // connected to InputChanged, so writing it does not undo the button states set next.
  ResultEdit->setText(QString::asprintf("%9.3f", intensity));
  ComputeButton->setEnabled(false);
  OkButton->setEnabled(true);
}

void TComputeSolarRadiationForm::OkButtonClick() {
  if (!CheckInputs()) return;
  // The text stays blank until a calculation has succeeded, so this catches an OK given before the
  // first one.
  if (ResultEdit->text().trimmed().isEmpty()) {
    platform::ui::ShowMessageText(
        MessageKind::Plain, MessageButtons::Ok,
        QStringLiteral("Error! No result obtained from calculation. Please complete missing data before calculate..."));
    return;
  }
  accept();
}

}  // namespace velcor::dialogs
