/*
 * Lets the user pick a date from a month grid or step through it with buttons. The date lives in
 * year_, month_ and day_; the grid and the label are only views of it. Clicks in the grid arrive
 * through CalendarChange and SetDate, button steps through MoveTo, and both end in ShowDate, which
 * redraws the two views. Ok and Cancel just close the dialog with a result and leave the date as
 * last shown.
 */
#include "velcor/dialogs/calendar_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "velcor/core/dates_and_names.h"
#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {
namespace {

int DaysInMonth(int month, int year) {
  switch (month) {
    case 2: return core::IsLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
  }
}

}  // namespace

// Only the upper end is limited: day 31 becomes 30 in April, while a day that fits is returned
// unchanged.
int ClampDay(int day, int month, int year) { return std::min(day, DaysInMonth(month, year)); }

TCalendarForm::TCalendarForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CalendarForm"));
  setWindowTitle(QStringLiteral("Calendar"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  DateLabel = new QLabel(this);
  DateLabel->setObjectName(QStringLiteral("DateLabel"));
  DateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  column->addWidget(DateLabel);
  Calendar = new QCalendarWidget(this);
  Calendar->setObjectName(QStringLiteral("Calendar"));
  Calendar->setFirstDayOfWeek(Qt::Sunday);
  // With the navigation bar hidden, the four step buttons below take over its job.
  Calendar->setNavigationBarVisible(false);
  column->addWidget(Calendar);
  auto* steps = new QHBoxLayout;
  MonthLeftButton = AddButton(*this, *steps, "MonthLeftButton", QStringLiteral("<<"), QStringLiteral("Decrease Month"));
  PlusButton = AddButton(*this, *steps, "PlusButton", QStringLiteral("+"), QStringLiteral("Increase Year"));
  MinusButton = AddButton(*this, *steps, "MinusButton", QStringLiteral("-"), QStringLiteral("Decrease Year"));
  MonthRightButton =
      AddButton(*this, *steps, "MonthRightButton", QStringLiteral(">>"), QStringLiteral("Increase Month"));
  column->addLayout(steps);
  auto* bottom = new QHBoxLayout;
  TodayButton = AddButton(*this, *bottom, "TodayButton", QStringLiteral("&Today"));
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);
  connect(Calendar, &QCalendarWidget::selectionChanged, this, &TCalendarForm::CalendarChange);
  connect(MonthLeftButton, &QPushButton::clicked, this, &TCalendarForm::MonthLeftButtonClick);
  connect(MonthRightButton, &QPushButton::clicked, this, &TCalendarForm::MonthRightButtonClick);
  connect(PlusButton, &QPushButton::clicked, this, &TCalendarForm::PlusButtonClick);
  connect(MinusButton, &QPushButton::clicked, this, &TCalendarForm::MinusButtonClick);
  connect(TodayButton, &QPushButton::clicked, this, &TCalendarForm::TodayButtonClick);
  connect(OkButton, &QPushButton::clicked, this, &TCalendarForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TCalendarForm::CancelButtonClick);
  // Has to come last, since ShowDate writes to the label and the calendar created above. A caller
  // can replace today's date with SetDate before showing the dialog, as FormShow only redraws the
  // stored date.
  SetDate(QDate::currentDate());
}

void TCalendarForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TCalendarForm::SetDate(const QDate& date) {
  year_ = date.year();
  month_ = date.month();
  day_ = date.day();
  ShowDate();
}

void TCalendarForm::CalendarChange() {
  // Ignores the selection change that ShowDate itself causes; otherwise the two would call each
  // other while the date is being displayed.
  if (showing_) return;
  const QDate chosen = Calendar->selectedDate();
  if (!chosen.isValid()) return;
  SetDate(chosen);
}

// The day is fitted to the target month before the fields change, so Date() gets a day that exists
// there. The shortened day is kept: 31 January goes to 29 February in 2024, and the next step
// gives 29 March, not 31. A year step works the same way, from 29 February 2024 to 28 February
// 2025.
void TCalendarForm::MoveTo(int year, int month) {
  day_ = ClampDay(day_, month, year);
  year_ = year;
  month_ = month;
  ShowDate();
}

void TCalendarForm::MonthLeftButtonClick() {
  // January steps back to December of the year before; MonthRightButtonClick mirrors this at the
  // other end of the year.
  if (month_ == 1)
    MoveTo(year_ - 1, 12);
  else
    MoveTo(year_, month_ - 1);
}

void TCalendarForm::MonthRightButtonClick() {
  if (month_ == 12)
    MoveTo(year_ + 1, 1);
  else
    MoveTo(year_, month_ + 1);
}

void TCalendarForm::PlusButtonClick() { MoveTo(year_ + 1, month_); }

void TCalendarForm::MinusButtonClick() { MoveTo(year_ - 1, month_); }

void TCalendarForm::ShowDate() {
  DateLabel->setText(core::MonthName(month_) + QLatin1Char(' ') + QString::number(day_) + QStringLiteral(", ") +
                     QString::number(year_));
  // The flag must cover both calendar calls, and is cleared afterwards so that the user's own
  // clicks count again.
  showing_ = true;
  Calendar->setCurrentPage(year_, month_);
  Calendar->setSelectedDate(Date());
  showing_ = false;
}

}  // namespace velcor::dialogs
