/*
 * Lists the events of the event table and lets the user pick one, either from all of them or, for
 * a comparison, from those solved with another approach. FormShow sets up the mode from
 * compareType_, where -1 means all events, and FillEventList then loads the list together with
 * five hidden combo boxes. Row n of each box belongs to row n of the list, and the GetSelected
 * methods read the boxes at the list's current row. SetCompareType has to be called before the
 * dialog is shown.
 */
#include "velcor/network/ui/tavoro_events_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/core/server_time.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/dynamic_rating_page_rules.h"

namespace velcor::network {
namespace {

// Solving methods run from 999 to 1004, two per approach: an even offset from 999 is a first
// event, an odd one a cascade event. kMethodNames is indexed by that offset, so 1001 gives entry
// 2.
constexpr int kFirstEventMethod = 999;
constexpr int kLastEventMethod = 1004;

const char* const kMethodNames[] = {"Rigourous Approach (First Event)",      "Rigourous Approach (Cascade Event)",
                                    "Stored-Thermal Approach (First Event)", "Stored-Thermal Approach (Cascade Event)",
                                    "Continuous Approach (First Event)",     "Continuous Approach (Cascade Event)"};

// The two other approaches of the same event kind, in approach order.
std::pair<int, int> OtherApproaches(int method) {
  // Needs a method from 999 to 1004, so that exactly one of the three candidates drops out. For
  // 1002 the cascade offset is 1, the candidates are 1000, 1002 and 1004, and the result is 1000
  // and 1004.
  const int cascade = (method - kFirstEventMethod) % 2;
  std::vector<int> others;
  for (int approach = 0; approach < 3; ++approach)
    if (const int candidate = kFirstEventMethod + 2 * approach + cascade; candidate != method) others.push_back(candidate);
  return {others.front(), others.back()};
}

}  // namespace

QString SolvedMethodStatusText(int method) {
  if (method < kFirstEventMethod || method > kLastEventMethod) return {};
  return QStringLiteral("   Status=Solved    Method=") + QLatin1String(kMethodNames[method - kFirstEventMethod]);
}

TTavoroEventsForm::TTavoroEventsForm(TDBBaseTableParvoTavoroEvent& events,
                                     std::function<QString(const QString&)> networkName, QWidget* parent)
    : QDialog(parent), events_(events), networkName_(std::move(networkName)) {
  setWindowTitle(QStringLiteral("TAVORO simulated events"));
  setFixedSize(760, 420);
  SelectTypeOfEventToCompareWithRG = new QGroupBox(QStringLiteral("Select type of event to compare with"), this);
  SelectTypeOfEventToCompareWithRG->setGeometry(8, 4, 744, 48);
  auto* row = new QHBoxLayout(SelectTypeOfEventToCompareWithRG);
  CompareGroup = new QButtonGroup(this);
  int id = 0;
  for (QRadioButton** item : {&FirstCompareItem, &SecondCompareItem}) {
    *item = new QRadioButton(SelectTypeOfEventToCompareWithRG);
    CompareGroup->addButton(*item, id++);
    row->addWidget(*item);
  }
  TitleLabel = new QLabel(QStringLiteral("Select an events to open:"), this);
  // The tooltip also stores the title for compare mode: SetCompareType copies it into the label,
  // so changing it changes that title too.
  TitleLabel->setToolTip(QStringLiteral("Select an events to compare:"));
  TitleLabel->setGeometry(8, 56, 744, 18);
  EventsListBox = new QListWidget(this);
  EventsListBox->setGeometry(8, 74, 744, 291);
  for (QComboBox** combo : {&NetworkIdCB, &EventsIdCB, &MethodNoCB, &ParentEventsIdCB, &PostMortemCB}) {
    *combo = new QComboBox(this);
    (*combo)->hide();
  }
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  OkButton->setGeometry(584, 380, 80, 28);
  CloseButton->setGeometry(672, 380, 80, 28);
  // idClicked reports user clicks only, not setChecked, which is why FormShow sets compareType_
  // and fills the list itself.
  connect(CompareGroup, &QButtonGroup::idClicked, this, [this] {
    compareType_ = GetCompareMethod();
    FillEventList();
  });
  connect(EventsListBox, &QListWidget::itemDoubleClicked, this, [this] { OkButtonClick(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TTavoroEventsForm::SetCompareType(int compareType) {
  compareType_ = compareType;
  TitleLabel->setText(compareType == -1 ? QStringLiteral("Select an events to open:") : TitleLabel->toolTip());
}

void TTavoroEventsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TTavoroEventsForm::FormShow() {
  if (compareType_ == -1) {
    SelectTypeOfEventToCompareWithRG->hide();
    TitleLabel->move(TitleLabel->x(), 8);
    // Without the group box the list moves up from 74 to 26 and grows from 291 to 339, so its
    // bottom edge stays at 365.
    EventsListBox->setGeometry(EventsListBox->x(), 26, EventsListBox->width(), 339);
  } else {
    SelectTypeOfEventToCompareWithRG->show();
    std::tie(firstCompareMethod_, secondCompareMethod_) = OtherApproaches(compareType_);
    FirstCompareItem->setText(SimulationMethodText(firstCompareMethod_));
    SecondCompareItem->setText(SimulationMethodText(secondCompareMethod_));
    FirstCompareItem->setChecked(true);
    // From here compareType_ holds the method to list, no longer the one to compare with. A second
    // run of FormShow would derive its choices from this new value, so the caller sets the type
    // again before each showing.
    compareType_ = firstCompareMethod_;
  }
  FillEventList();
  // Must follow the filling, which clears the current row; the index counts rows of the filtered
  // list.
  if (initialIndex_ >= 0 && initialIndex_ < EventsListBox->count()) EventsListBox->setCurrentRow(initialIndex_);
}

void TTavoroEventsForm::FillEventList() {
  EventsListBox->clear();
  for (QComboBox* combo : {NetworkIdCB, EventsIdCB, MethodNoCB, ParentEventsIdCB, PostMortemCB}) combo->clear();
  if (!events_.SelectAllEvents()) return;
  for (; !events_.Eof(); events_.MoveBy(1)) {
    const int method = events_.GetMethod();
    const QString networkId = events_.GetNetworkId();
    const QString head = QStringLiteral("Event Id=") + QString::number(events_.GetEventId()) + QStringLiteral("; ") +
                         QStringLiteral("Event occured on network ") + networkName_(networkId);
    // A solve writes the event's time with its method: a method without a
    // time (NULL, or the clock's zero) was posted, never solved, and the
    // window treats the event as not solved.
    const int time = events_.GetTimeOfEvent();
    const bool postedOnly = method >= kFirstEventMethod && time <= 0;
    QString line;
    if (method >= kFirstEventMethod && !postedOnly) {
      // Skipped events add nothing to the list or to the boxes, which keeps their rows aligned;
      // the loop header still moves to the next record.
      if (compareType_ != -1 && compareType_ != method) continue;
      line = head + QStringLiteral("; Event time=") +
             QLocale().toString(core::ServerTimeToDateTime(time), QLocale::ShortFormat) + SolvedMethodStatusText(method);
    } else {
      if (compareType_ != -1) continue;
      line = head + QStringLiteral("; Status=Not Solved    Method=Not Selected");
    }
    EventsListBox->addItem(line);
    NetworkIdCB->addItem(networkId);
    EventsIdCB->addItem(QString::number(events_.GetEventId()));
    // The stored 0 makes IsSelectedEventSolved return false and GetSelectedMethod fall back to 999
    // for an event that was only posted.
    MethodNoCB->addItem(QString::number(postedOnly ? 0 : method));
    ParentEventsIdCB->addItem(QString::number(events_.GetParentEventId()));
    PostMortemCB->addItem(QString::number(events_.GetPostMortem()));
  }
}

void TTavoroEventsForm::OkButtonClick() {
  // The row test comes first because currentItem() is null without a current row. A row can also
  // be current without being selected, for instance after keyboard focus enters the list.
  if (EventsListBox->currentRow() < 0 || !EventsListBox->currentItem()->isSelected()) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Make a selection please..."));
    return;
  }
  done(kOkResult);
}

int TTavoroEventsForm::GetSelectedIndex() const { return EventsListBox->currentRow(); }

int TTavoroEventsForm::SelectedNumber(const QComboBox* combo) const {
  // With no current row itemText gives an empty string and toInt turns it into 0.
  return combo->itemText(EventsListBox->currentRow()).toInt();
}

QString TTavoroEventsForm::GetSelectedNetworkId() const { return NetworkIdCB->itemText(EventsListBox->currentRow()); }
int TTavoroEventsForm::GetSelectedEventId() const { return SelectedNumber(EventsIdCB); }
int TTavoroEventsForm::GetSelectedParentEventId() const { return SelectedNumber(ParentEventsIdCB); }
int TTavoroEventsForm::GetSelectedPostMortem() const { return SelectedNumber(PostMortemCB); }
bool TTavoroEventsForm::IsSelectedEventSolved() const { return SelectedNumber(MethodNoCB) != 0; }
int TTavoroEventsForm::GetSelectedMethod() const {
  const int method = SelectedNumber(MethodNoCB);
  return method == 0 ? kFirstEventMethod : method;
}
int TTavoroEventsForm::GetCompareMethod() const {
  return SecondCompareItem->isChecked() ? secondCompareMethod_ : firstCompareMethod_;
}

}  // namespace velcor::network
