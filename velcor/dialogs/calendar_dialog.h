#pragma once
// The date picker: a month grid with month and year steps that keep the day
// valid (31 January, one month on, is the last day of February).

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace velcor::dialogs {

// The day kept valid in `month` of `year`: days past the month's end become its last day.
int ClampDay(int day, int month, int year);

class TCalendarForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCalendarForm(QWidget* owner = nullptr);

  void SetDate(const QDate& date);
  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  QDate Date() const { return QDate(year_, month_, day_); }

  void FormShow() { ShowDate(); }
  void CalendarChange();
  void MonthLeftButtonClick();
  void MonthRightButtonClick();
  void PlusButtonClick();
  void MinusButtonClick();
  void TodayButtonClick() { SetDate(QDate::currentDate()); }
  void OkButtonClick() { accept(); }
  void CancelButtonClick() { reject(); }

  QCalendarWidget* Calendar;
  QLabel* DateLabel;
  QPushButton* MonthLeftButton;
  QPushButton* PlusButton;
  QPushButton* MinusButton;
  QPushButton* MonthRightButton;
  QPushButton* TodayButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MoveTo(int year, int month);
  void ShowDate();

  int year_ = 2000;
  int month_ = 1;
  int day_ = 1;
  bool showing_ = false;  // the grid is being set from the date
};

}  // namespace velcor::dialogs
