// The contingency selection, transient options and Solve dialogs, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "platform/os/registry.h"
#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/network/ui/contingencies_selection_form.h"
#include "velcor/network/ui/solve_sections_form.h"
#include "velcor/network/ui/transient_options_form.h"

namespace velcor::network {
namespace {

// Drives three dialogs by setting their controls and calling their button handlers, then reads
// their results, the data they share with the caller and the messages they raise. A
// MessageAnswerer takes the message boxes, so a refused OK shows up as a recorded text and a
// window still open. The solve form opens the transient options form itself, and a static hook
// answers in place of that window. The contingency form works on the caller's network list and
// saves its choices to a registry kept in a temporary folder.
const QString kEntriesMessage =
    "Entry error! Transient will not run because the maximum of 1000 logged entries will be exceeded. ([Range of "
    "time to] - [Range of time from])/[Resolution Hrs]+1 <= 1000)";

TEST(TransientOptionsForm, TheLoggedEntriesLimitAndTheRangesHoldOkUntilTheyPass) {
  platform::ui::MessageAnswerer answerer;
  struct Case {
    double from, to, resolution;
    bool passes;
    const char* message;  // empty: the range message
  };
  // Entries are (to - from) / resolution + 1: 0 to 999 by 1 gives exactly 1000 and passes, 0 to
  // 1000 gives 1001 and fails. The last case would log only 101 entries, so its refusal comes from
  // the range check and not from the limit.
  const Case cases[] = {
      {0, 999, 1, true, ""},
      {0, 1000, 1, false, "entries"},
      {0, 5, 0.05, false, ""},  // resolution below 0.1
      {0, 10000, 100, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    TTransientOptionsForm form;
    form.SetOption6Checked(true);
    form.SetOption6RangeTimeFrom(c.from);
    form.SetOption6RangeTimeTo(c.to);
    form.SetOption6ResolutionHours(c.resolution);
    form.show();
    answerer.Clear();
    form.ApplyButtonClick();
    EXPECT_EQ(form.result(), c.passes ? 1 : 0);
    EXPECT_EQ(answerer.Count(), c.passes ? 0u : 1u);
    if (QString(c.message) == "entries") {
      EXPECT_EQ(answerer.Last().text, kEntriesMessage);
      // A refusal brings up the page of option 6 and puts the focus on the field to correct.
      EXPECT_EQ(form.PageControl1->currentIndex(), 5);
      EXPECT_EQ(form.focusWidget(), form.TempTimeRangt2Edit);
    }
  }
}

TEST(TransientOptionsForm, PagesFollowTheOptionBoxesAndFilledValuesEnableOk) {
  TTransientOptionsForm form;
  form.SetOption1Checked(false);
  form.SetOption6Checked(true);
  form.SetOption6ComponentType(3);
  form.SetOption6RangeTimeTo(2.5);
  form.show();
  EXPECT_TRUE(form.ApplyButton->isEnabled());  // filled through the setters
  EXPECT_FALSE(form.PageControl1->isTabVisible(0));
  EXPECT_TRUE(form.PageControl1->isTabVisible(5));
  for (int hidden = 1; hidden <= 4; ++hidden) EXPECT_FALSE(form.PageControl1->isTabVisible(hidden));
  EXPECT_EQ(form.PageControl1->currentIndex(), 5);
  EXPECT_EQ(form.GetOption6ComponentType(), 3);
  EXPECT_EQ(form.TempTimeRangt2Edit->text(), "2.5");
  // This unticks option 6, the last option still on, so no page is left and the whole page control
  // is hidden.
  form.TempAsFunctionTimeCB->click();
  EXPECT_FALSE(form.PageControl1->isVisible());
  form.SelectAllButtonClick();
  EXPECT_EQ(form.PageControl1->currentIndex(), 0);
  TTransientOptionsForm untouched;
  untouched.show();
  EXPECT_FALSE(untouched.ApplyButton->isEnabled());
}

TEST(TransientOptionsForm, KeyFilterTurnsCommaIntoPointAndRefusesASecondOne) {
  struct Case {
    const char* text;
    char key;
    bool whole, integer;
    char expected;  // 0: refused
  };
  // Setting whole lifts the ban on a second point, as the third case shows against the second;
  // integer refuses a point even in text that has none. A minus passes in empty text but not after
  // a digit.
  const Case cases[] = {
      {"1", ',', false, false, '.'}, {"1.5", '.', false, false, 0}, {"1.5", '.', true, false, '.'},
      {"", '-', false, false, '-'},  {"2", '-', false, false, 0},   {"2", 'a', false, false, 0},
      {"2", '.', false, true, 0},    {"2", '7', false, false, '7'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + c.key);
    const QChar got = TTransientOptionsForm::IsKeyAllowed(c.text, QLatin1Char(c.key), c.whole, c.integer);
    EXPECT_EQ(got, c.expected ? QChar(QLatin1Char(c.expected)) : QChar());
  }
  TTransientOptionsForm form;
  form.SetOption1Checked(true);
  form.show();
  form.ScaleSolveTimeReqEdit->clear();
  // Keys pass the filter one at a time: the first comma becomes a point, the second would be a
  // second point and is dropped, and so is the x, which leaves 1.5.
  QTest::keyClicks(form.ScaleSolveTimeReqEdit, "1,5,x");
  EXPECT_EQ(form.ScaleSolveTimeReqEdit->text(), "1.5");
}

// The forms work on this data object itself, not on a copy, so a test can change it while a form
// is open and read back what the form did. Option 1 starts ticked with a time of 1.0, the value a
// cancel has to bring back. The maintenance flag is read through a lambda, so a later change
// reaches a form already built.
class SolveSectionsFormTest : public ::testing::Test {
 protected:
  SolveSectionsFormTest() {
    data.SetOption1Checked(true);
    data.SetOption1ComponentType(1);
    data.SetOption1TimeRequired(1.0);
  }
  TTransientDataForLumera data;
  bool maintenance = false;
  platform::ui::MessageAnswerer answerer;
};

TEST_F(SolveSectionsFormTest, ValidationRefusesNoRunAndATransientRunWithoutOptions) {
  TSolveSectionsForm form(data, [this] { return maintenance; });
  form.show();
  form.SStateCurrentCheckBox->setChecked(false);
  form.SStateTempCheckBox->setChecked(false);
  form.OkButtonClick();
  EXPECT_EQ(answerer.Last().text, "There's no analysis selected! Choose at least one analysis to solve please.");
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.NetworkContingencyRG.Box->isEnabled());

  data.SetOption1Checked(false);
  form.NetworkTransientAnalysisCheckBox->setChecked(true);
  int optionsShown = 0;
  // Any result but the confirming 1 leaves option 1 off, so OK must refuse. The hook is static and
  // captures a local counter, which is why it is cleared right after use.
  TSolveSectionsForm::OptionsWindowAnswerer = [&](TTransientOptionsForm&) { return ++optionsShown, 2; };
  form.OkButtonClick();
  TSolveSectionsForm::OptionsWindowAnswerer = nullptr;
  EXPECT_EQ(answerer.Last().text, "No transient analysis option has been selected for transient calculation!");
  EXPECT_EQ(optionsShown, 1);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(SolveSectionsFormTest, ChangedOptionsAreForcedAndCancelRestoresThemWithTheirFlags) {
  TSolveSectionsForm form(data, [this] { return maintenance; });
  form.show();
  form.NetworkTransientAnalysisCheckBox->setChecked(true);
  TSolveSectionsForm::OptionsWindowAnswerer = [](TTransientOptionsForm& options) {
    // The confirmed time now differs from the stored 1.0, and that difference raises the force
    // flag.
    options.SetOption1TimeRequired(4.0);
    return 1;
  };
  form.NetworkTransientOptionsButtonClick();
  EXPECT_EQ(data.GetOption1TimeRequired(), 4.0);
  EXPECT_TRUE(data.GetOption1ForceSolve());
  // Confirming unchanged values clears the flag.
  TSolveSectionsForm::OptionsWindowAnswerer = [](TTransientOptionsForm&) { return 1; };
  form.NetworkTransientOptionsButtonClick();
  EXPECT_FALSE(data.GetOption1ForceSolve());
  // The time has gone from 1.0 to 4.0 and now goes to 8.0; the cancel below must return to 1.0,
  // not to the value confirmed before.
  TSolveSectionsForm::OptionsWindowAnswerer = [](TTransientOptionsForm& options) {
    options.SetOption1TimeRequired(8.0);
    return 1;
  };
  form.NetworkTransientOptionsButtonClick();
  TSolveSectionsForm::OptionsWindowAnswerer = nullptr;

  maintenance = true;
  form.OkButtonClick();
  EXPECT_EQ(answerer.Last().text,
            "WARNING! MAINTENANCE IN PROGRESS ON THE SERVER. Cannot solve until maintenance ended. Please wait and "
            "try again in few minutes...");
  EXPECT_TRUE(form.isVisible());
  form.CancelButtonClick();
  EXPECT_EQ(form.result(), 2);
  EXPECT_EQ(data.GetOption1TimeRequired(), 1.0);
  EXPECT_FALSE(data.GetOption1ForceSolve());
}

TEST_F(SolveSectionsFormTest, SolveKeepsTheChangedOptionsAndTheScopesReadTheBoxes) {
  TSolveSectionsForm form(data, [this] { return maintenance; });
  form.SetModeOfAnalysis(0);
  EXPECT_EQ(form.TransientGroupBox->title(), "Transient analysis (Step curves)");
  EXPECT_FALSE(form.GetUseLoadCurves());
  form.show();
  form.NetworkContingencyRG.SetItemIndex(2);
  form.SStateTempCheckBox->setChecked(false);
  EXPECT_EQ(form.GetContingencyScope(), 0);  // only "Design run"
  EXPECT_TRUE(form.NetworkDesignRunDataButton->isEnabled());
  // The contingency box kept index 2 all along. The temperature run only decides whether it
  // counts, so the scope goes from 0 to 2 without a new choice.
  form.SStateTempCheckBox->setChecked(true);
  EXPECT_EQ(form.GetContingencyScope(), 2);
  data.SetOption1TimeRequired(6.0);
  form.OkButtonClick();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(data.GetOption1TimeRequired(), 6.0);

  TSolveSectionsForm menus(data, [] { return false; });
  menus.UseForNetworkMenus();
  EXPECT_EQ(menus.NetworkContingencyRG.Items(), QStringList({"None", "Selected"}));
  EXPECT_FALSE(menus.SolveSectionsRG.Box->isEnabled());
  menus.NetworkContingencyRG.SetItemIndex(1);
  EXPECT_EQ(menus.GetContingencyScope(), 1);
}

// The variable points the registry at a file in the temporary folder. As a member, folder exists
// before the constructor body uses it and is destroyed only after the destructor body has unset
// the variable. In networks the tags and their checked marks are parallel lists; F2 stands before
// F1, so sorting by the form would show. A network with empty lists counts as not imported.
class ContingenciesSelection : public ::testing::Test {
 protected:
  ContingenciesSelection() { setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1); }
  ~ContingenciesSelection() override { unsetenv("VELCOR_REGISTRY_FILE"); }
  velcor::testing::TempFolder folder{"contingencies"};
  platform::ui::MessageAnswerer answerer;
  std::vector<TContingencyNetwork> networks = {
      {"Manhattan", "North", {"#N01-F2", "#N01-F1"}, {"1", "0"}},
      {"Bronx", "East", {}, {}},
      {"Manhattan", "South", {"#N02-F1"}, {"1"}},
  };
};

TEST_F(ContingenciesSelection, LeavingANetworkWithNothingCheckedIsRefusedButAnUnimportedOneMayBeLeft) {
  TContingenciesSelectionForm form;
  form.SetNetworks(&networks);
  form.SetNetworkName("Nowhere");
  form.show();
  EXPECT_EQ(form.NetworkCB->currentIndex(), 0);  // no match: the first network
  EXPECT_EQ(form.NetworkCB->itemText(0), "North ( Borough: Manhattan; 2 contingencies found )");
  EXPECT_EQ(form.NetworkCB->itemText(1), "East ( Borough: Bronx; Contingencies not imported )");
  EXPECT_EQ(form.windowTitle(), "Contingencies selection for network 'North'");
  form.UnselectAllButtonClick();
  form.NextButtonClick();
  EXPECT_EQ(answerer.Last().text, "Error! Check at least one contingency please...");
  EXPECT_EQ(form.NetworkCB->currentIndex(), 0);
  form.CheckListBox->item(1)->setCheckState(Qt::Checked);
  form.NextButtonClick();
  EXPECT_EQ(form.NetworkCB->currentIndex(), 1);
  EXPECT_FALSE(form.SelectAllButton->isEnabled());
  EXPECT_EQ(form.CheckListBox->count(), 0);
  // With no contingencies there is nothing to tick, so this network may be left; the message count
  // stays at the one from the first refusal.
  form.NextButtonClick();
  EXPECT_EQ(form.NetworkCB->currentIndex(), 2);
  EXPECT_EQ(answerer.Count(), 1u);
}

TEST_F(ContingenciesSelection, ApplyWritesOneValuePerTagInListOrderAndTheRecords) {
  TContingenciesSelectionForm form;
  form.SetNetworks(&networks);
  form.SetNetworkName("South");
  form.show();
  EXPECT_EQ(form.NetworkCB->currentIndex(), 2);
  // Two steps back lead from South over the unimported East to North, whose second mark is 0 until
  // Select all ticks it.
  form.NetworkPreviousButtonClick();
  form.NetworkPreviousButtonClick();
  form.SelectAllButtonClick();
  form.ApplyButtonClick();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(networks[0].Checked, QStringList({"1", "1"}));
  platform::os::Registry registry;
  const std::string key = "Software\\Quom\\Lumera\\Contingencies\\North";
  EXPECT_EQ(registry.ValueNames(key), std::vector<std::string>({"#N01-F2", "#N01-F1"}));
  EXPECT_EQ(registry.ReadString(key, "#N01-F1").value_or("?"), "1");
  // Apply saves more than the network on display: South gets its value too, while East, with no
  // contingencies, gets no key.
  EXPECT_EQ(registry.ReadString("Software\\Quom\\Lumera\\Contingencies\\South", "#N02-F1").value_or("?"), "1");
  EXPECT_FALSE(registry.KeyExists("Software\\Quom\\Lumera\\Contingencies\\East"));
}

}  // namespace
}  // namespace velcor::network
