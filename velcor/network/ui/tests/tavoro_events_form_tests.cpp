// The dynamic-rating events window over the event rows of the private
// cluster: open mode lists every event, compare mode one approach at a time.
#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include "platform/ui/message_answerer.h"
#include "velcor/network/dynamic_rating_event_table.h"
#include "velcor/network/tests/network_fixture.h"
#include "velcor/network/ui/tavoro_events_form.h"

namespace velcor::network {
namespace {

// Opens the events window on six seeded rows and checks which events it lists, how it words them
// and what its getters return for the chosen one. The rows are inserted once for the whole suite,
// and the tests only read them. Window builds a form for a compare type, where -1 means open mode
// and a method number means comparing with that method; Listed reads back the event ids the form
// holds.
class TavoroEventsWindow : public NetworkServer {
 protected:
  static void SetUpTestSuite() {
    NetworkServer::SetUpTestSuite();
    // Event 1 has time 0 and event 6 has no time, so both count as unsolved. Event 4 is the only
    // one with a parent.
    if (databases)
      RunAsOwner({"INSERT INTO TAVORO_EVENT (EVENTID, NETWORKID, TIME_OF_EVENT, METHOD, PARENT_EVENTID, POSTMORTEM) "
                  "VALUES (1, 'N01', 0, 0, 0, 1), (2, 'N01', 1700000000, 1001, 0, 0), (3, 'N02', 1700000000, 1003, 0, 1), "
                  "(4, 'N02', 1700003600, 1001, 2, 1), (5, 'N02', 1700007200, 999, 0, 1), "
                  // posted with a method, never solved: no solve wrote its time
                  "(6, 'N02', NULL, 1003, 0, 1)"});
  }
  std::unique_ptr<TTavoroEventsForm> Window(int compareType) {
    auto window = std::make_unique<TTavoroEventsForm>(*engine->ParvoTavoroEvent,
                                                      [](const QString& id) { return QStringLiteral("Net ") + id; });
    window->SetCompareType(compareType);
    return window;
  }
  static QList<int> Listed(const TTavoroEventsForm& window) {
    QList<int> ids;
    for (int line = 0; line < window.EventsIdCB->count(); ++line) ids << window.EventsIdCB->itemText(line).toInt();
    return ids;
  }
};

TEST_F(TavoroEventsWindow, OpenModeListsEveryEventAndGivesTheChosenOnesValues) {
  auto window = Window(-1);
  // The index counts rows from zero, so 3 selects event 4, whose parent is event 2.
  window->SetInitialIndex(3);
  window->show();
  EXPECT_TRUE(window->SelectTypeOfEventToCompareWithRG->isHidden());
  EXPECT_EQ(window->TitleLabel->text(), "Select an events to open:");
  EXPECT_EQ(Listed(*window), (QList<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(window->EventsListBox->item(0)->text(),
            "Event Id=1; Event occured on network Net N01; Status=Not Solved    Method=Not Selected");
  const QString solved = window->EventsListBox->item(1)->text();
  EXPECT_TRUE(solved.startsWith("Event Id=2; Event occured on network Net N01; Event time=") &&
              solved.endsWith("   Status=Solved    Method=Stored-Thermal Approach (First Event)"))
      << solved.toStdString();
  // Stored times count seconds from the start of 1970, so that year in the text would mean the
  // value was lost on the way.
  EXPECT_FALSE(solved.contains("1970")) << solved.toStdString();
  EXPECT_EQ(window->EventsListBox->item(5)->text(),
            "Event Id=6; Event occured on network Net N02; Status=Not Solved    Method=Not Selected");
  EXPECT_EQ(window->GetSelectedIndex(), 3);
  EXPECT_EQ(window->GetSelectedEventId(), 4);
  EXPECT_EQ(window->GetSelectedParentEventId(), 2);
  EXPECT_EQ(window->GetSelectedNetworkId(), "N02");
  EXPECT_TRUE(window->IsSelectedEventSolved());
  for (const int row : {0, 5}) {
    window->EventsListBox->setCurrentRow(row);
    EXPECT_FALSE(window->IsSelectedEventSolved()) << row;
    // Both rows are unsolved, so the method falls back to 999, even for event 6, which has 1003
    // stored.
    EXPECT_EQ(window->GetSelectedMethod(), 999) << row;
    EXPECT_EQ(window->GetSelectedPostMortem(), 1) << row;
  }
}

TEST_F(TavoroEventsWindow, CompareModeListsTheEventsOfTheChosenApproach) {
  auto window = Window(999);
  window->show();
  EXPECT_EQ(window->TitleLabel->text(), "Select an events to compare:");
  EXPECT_EQ(window->FirstCompareItem->text(), "Thermal history approach - First event");
  EXPECT_EQ(window->SecondCompareItem->text(), "Continuous approach - First event");
  // The first choice stands for method 1001, which events 2 and 4 carry.
  EXPECT_EQ(Listed(*window), (QList<int>{2, 4}));
  EXPECT_EQ(window->GetCompareMethod(), 1001);
  window->SecondCompareItem->click();
  // Event 6 also carries 1003 but was never solved, so only event 3 is offered.
  EXPECT_EQ(Listed(*window), (QList<int>{3}));
  EXPECT_EQ(window->GetCompareMethod(), 1003);
}

TEST_F(TavoroEventsWindow, OkWithoutASelectionAsksForOne) {
  platform::ui::MessageAnswerer answerer;
  auto window = Window(-1);
  window->show();
  // Row -1 clears the selection. The refused OK leaves the result at 0, and the same window then
  // accepts row 1.
  window->EventsListBox->setCurrentRow(-1);
  window->OkButtonClick();
  EXPECT_EQ(answerer.Last().text, "Make a selection please...");
  EXPECT_EQ(window->result(), 0);
  window->EventsListBox->setCurrentRow(1);
  window->OkButtonClick();
  EXPECT_EQ(window->result(), TTavoroEventsForm::kOkResult);
}

}  // namespace
}  // namespace velcor::network
