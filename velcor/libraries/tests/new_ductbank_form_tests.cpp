// The new duct-bank dialog: its name check against the library.
#include <QLabel>

#include "velcor/libraries/new_ductbank_form.h"
#include "velcor/libraries/tests/ductbank_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

using NewDuctbank = DuctbankFormTest;

// setText emits textChanged but not textEdited, so these tests see only what the dialog does on
// textChanged or later.
void Type(TNewDuctbankForm& dialog, const QString& text) { dialog.IDDuctbankEdit->setText(text); }

TEST_P(NewDuctbank, BlanksKeepOkDisabled) {
  // Three blanks count as no name, yet blanks around a letter are kept: " a " enables OK and comes
  // back as " A ".
  TNewDuctbankForm dialog;
  dialog.show();
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Type(dialog, "   ");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Type(dialog, " a ");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(dialog.GetDuctbankName(), " A ") << "upper case, not trimmed";
}

// The hint beside the disabled OK was cut to "Enter an ID for the du".
TEST_P(NewDuctbank, TheHintBesideOkIsWhole) {
  TNewDuctbankForm dialog;
  dialog.show();
  const auto* hint = dialog.findChild<QLabel*>(QStringLiteral("DisabledOkReasonLabel"));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), QStringLiteral("Enter an ID for the duct bank."));
  EXPECT_GE(hint->width(), hint->fontMetrics().horizontalAdvance(hint->text()));
  // The hint must be wide enough for its text and must also end before OK begins, so widening the
  // label alone cannot pass.
  EXPECT_LE(hint->geometry().right(), dialog.OkButton->geometry().left());
}

// The name field says before typing what it keeps: capitals, 20 characters.
TEST_P(NewDuctbank, TheNameFieldSaysItKeepsCapitalsAndTwentyCharacters) {
  TNewDuctbankForm dialog;
  dialog.show();
  const QString rule = dialog.IDDuctbankEdit->placeholderText();
  EXPECT_EQ(rule, QStringLiteral("At most 20 characters, kept in capitals"));
  EXPECT_GE(dialog.IDDuctbankEdit->contentsRect().width(), dialog.IDDuctbankEdit->fontMetrics().horizontalAdvance(rule));
  Type(dialog, "my new bank of twenty-five chars");
  // The typed text has 32 characters. "MY NEW BANK OF " takes 15 of the 20 places, which leaves
  // room for "TWENT".
  EXPECT_EQ(dialog.IDDuctbankEdit->text(), QStringLiteral("MY NEW BANK OF TWENT"));
}

TEST_P(NewDuctbank, LiveAndDeletedNamesAreRefusedAndTheDialogStaysOpen) {
  AddStandardDuctbanks();
  for (const char* name : {"north", "gone"}) {
    // A row deleted in the SQL backend leaves nothing behind, so "gone" is a free name there and
    // only XBase can refuse it.
    if (!IsXBase() && QLatin1String(name) == QLatin1String("gone")) continue;  // SQL rows go at once
    TNewDuctbankForm dialog;
    dialog.show();
    Type(dialog, name);
    dialog.OkButton->click();
    EXPECT_EQ(messages.Last().number, 1367);
    EXPECT_EQ(messages.Last().text,
              QString("Ductbank name '%1' already exists! Enter a unique name, please.").arg(QString(name).toUpper()));
    EXPECT_TRUE(dialog.isVisible());
    // 0 is also the result of a dialog nobody has answered yet, so it is isVisible above that
    // shows the dialog did not close.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(lastTitleLookup, core::LeftJustify(QString(name).toUpper(), 20)) << "padded to 20";
    EXPECT_TRUE(hidingDeleted) << "deleted rows hidden again";
  }
}

TEST_P(NewDuctbank, AFreeNameClosesWithOk) {
  AddStandardDuctbanks();
  TNewDuctbankForm dialog;
  dialog.show();
  Type(dialog, "EAST");
  dialog.OkButton->click();
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The name comes back as typed, without the padding to 20 that the lookup uses.
  EXPECT_EQ(dialog.GetDuctbankName(), "EAST");
}

// Each test runs once per backend, and IsXBase tells the two apart.
INSTANTIATE_TEST_SUITE_P(Backends, NewDuctbank, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         DuctbankBackendName);

}  // namespace
}  // namespace velcor::libraries::testing
