// The new cable dialog and the first save of a new cable.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "velcor/libraries/new_cable_form.h"
#include "velcor/libraries/tests/cable_form_fixture.h"
#include "velcor/drawing/graphic_cable_legend_details.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/shipped/shipped_cable_designs.h"
#include "velcor/tables/shipped/shipped_cable_details.h"
#include "velcor/tables/shipped/shipped_library_tables.h"

namespace velcor::libraries::testing {
namespace {

using NewCable = CableFormTest;

TEST_P(NewCable, TakenIdsAreRefusedAndTheDialogStaysOpen) {
  AddCable({"USED", "Used", 4, 1, 0, 1});
  AddCable({"GONE", "Deleted", 4, 1, 0, 1});
  DeleteCable("GONE");

  for (const char* id : {"USED", "GONE"}) {
    // Deleting from a DBF table only marks the row, which stays in the file with its key, so there
    // the id GONE still counts as taken. On the SQL backend the id is free again and there is
    // nothing to refuse.
    if (!IsXBase() && QLatin1String(id) == QLatin1String("GONE")) continue;  // SQL rows go at once
    TNewCableForm dialog;
    dialog.show();
    dialog.IDCableEdit->setText(QString::fromLatin1(id).toLower());
    // setText does not emit textEdited, which Qt reserves for typing, so the signal is raised by
    // hand to run the dialog's handler. The lower case "used" must then come back as "USED".
    dialog.IDCableEdit->textEdited(dialog.IDCableEdit->text());
    EXPECT_EQ(dialog.GetCableId(), id) << "ids are upper case";
    dialog.CableTitleEdit->setText("A title");
    dialog.CableTitleEdit->textEdited("A title");
    // A click on a disabled button does nothing, so the checks below mean something only if OK is
    // enabled. It is enabled even for a taken id, because the refusal comes on the click.
    ASSERT_TRUE(dialog.OkButton->isEnabled());
    dialog.OkButton->click();
    EXPECT_EQ(messages.Last().number, 1218);
    EXPECT_EQ(messages.Last().text, QString("Cable ID '%1' already exists! Enter a unique id, please.").arg(id));
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 is also what a rejected dialog returns, so it shows only that the dialog was
    // not accepted. The visibility check above shows that it was not closed.
    EXPECT_EQ(dialog.result(), 0);
  }
}

TEST_P(NewCable, FromATemplateOkWaitsForANewTitleAndSaysSo) {
  TNewCableForm dialog;
  // The title set here counts as the template's own, so leaving it unchanged keeps OK disabled
  // even once an id is entered.
  dialog.SetCableTitle("Template title");
  dialog.show();
  const auto* reason = dialog.findChild<QLabel*>("DisabledOkReasonLabel");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->text(), "Enter an ID for the cable.");
  dialog.IDCableEdit->setText("X1");
  dialog.IDCableEdit->textEdited("X1");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  EXPECT_EQ(reason->text(), "Enter a title of its own for the new cable.");
  dialog.CableTitleEdit->setText("   ");
  dialog.CableTitleEdit->textEdited("   ");
  EXPECT_FALSE(dialog.OkButton->isEnabled()) << "blanks are no title";
  EXPECT_EQ(reason->text(), "Enter a title for the cable.");
  dialog.CableTitleEdit->setText("Other title");
  dialog.CableTitleEdit->textEdited("Other title");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(reason->text(), "");
  // The title is acceptable by now, so this shows that the id is checked again on each edit and
  // that OK can go back to disabled.
  dialog.IDCableEdit->setText("");
  dialog.IDCableEdit->textEdited("");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  EXPECT_EQ(reason->text(), "Enter an ID for the cable.");
}

TEST_P(NewCable, CommentsKeepTheirLines) {
  TNewCableForm dialog;
  dialog.SetComments("a\r\nb");
  // The memo holds plain line feeds while the record side uses CR LF, so the form converts both
  // ways: "a\r\nb" is shown as "a\nb" and read back unchanged.
  EXPECT_EQ(dialog.CommentsMemo->toPlainText(), "a\nb");
  EXPECT_EQ(dialog.GetComments(), "a\r\nb");
  dialog.SetComments(QString());
  EXPECT_EQ(dialog.GetComments(), QString());
}

// A new cable from a template, ready to save.
void OpenFromTemplate(CableFormTest& test) {
  test.AddCable({"TPL", "Template", 4, 1, 0, 1});
  // The key is padded with blanks to ten characters, so "TPL" is followed by seven. The copy below
  // reads the current row, so the table must stand on the template first. A failed assertion here
  // leaves only this helper, not the test that called it.
  ASSERT_TRUE(test.LocateCable(core::LeftJustify("TPL", 10)));
  QVariantList record = core::NewCableRecord();
  core::CopyCableToVariant(*test.cables, record);
  // These writes must follow the copy, which would otherwise put the template's id and title back
  // into the record.
  record[design::IdCab] = QStringLiteral("COPY");
  record[design::CabTitle] = QStringLiteral("Copy of template");
  record[design::MstrIdCab] = QString();
  test.form->SetFormHint("Template");
  test.form->SetTemplateMode();
  test.form->SetCableRecord(record);
  test.form->SetStartCable("(COPY) Copy of template");
  test.form->SetNewCableMode();
  test.form->show();
}

TEST_P(NewCable, TheFirstSaveAppendsTheRowTakesItsLockAndEdits) {
  LogOnShared();
  OpenFromTemplate(*this);
  ASSERT_EQ(form->CablesCB->currentText(), "(COPY) Copy of template");
  // If the template were absent from the list, findText would give -1 and the expected index would
  // be -2, which no combo box returns, so the check fails then too.
  EXPECT_EQ(form->CablesCB->currentIndex(), form->CablesCB->findText("(TPL) Template") - 1)
      << "the new cable stands before its template";
  ASSERT_TRUE(form->SaveCableSpeedButton->isEnabled());
  form->SaveCableSpeedButton->click();
  EXPECT_TRUE(form->IsEditCableMode());
  EXPECT_TRUE(form->WasCableAdded());
  EXPECT_EQ(LibraryRows().filter("COPY|Copy of template").size(), 1);
  // A record number of "-1" would mean that the form still has no stored row for the cable after
  // saving.
  EXPECT_NE(form->CablesRecnoCB->currentText(), "-1");
  EXPECT_TRUE(form->CableLock.HoldsLock());
  EXPECT_EQ(form->windowTitle(), "Cable design data (cable locked by U1)");
}

TEST_P(NewCable, AnIdTakenSinceTheDialogIsRefusedAtSave) {
  OpenFromTemplate(*this);
  // Another user stores the same id while this window is open.
  AddCable({"COPY", "Theirs", 4, 1, 0, 1});
  form->SaveCableSpeedButton->click();
  EXPECT_EQ(messages.Last().number, 1218);
  EXPECT_FALSE(form->WasCableAdded());
  // The two counts belong together: one row in all with this id, and that row still titled
  // "Theirs", so the refused save neither appended a second row nor overwrote the other user's.
  EXPECT_EQ(LibraryRows().filter("COPY|").size(), 1);
  EXPECT_EQ(LibraryRows().filter("COPY|Theirs").size(), 1);
}

// Every cable the program ships serves as a template: a new cable made from
// it passes the window's own checks and saves.
TEST_P(NewCable, EveryShippedCableMakesANewCableThatSaves) {
  if (!IsXBase()) GTEST_SKIP() << "the program ships its cable library as a DBF table";
  // Declared first so that it is destroyed last, after the details table opened on a file inside
  // it.
  velcor::testing::TempFolder program("shipped");
  const QString folder = QString::fromStdString(program.Path().string()) + u'/';
  tables::WriteShippedLibraryTables(folder);
  tables::AppendShippedCableDesigns(*cables, folder);
  // The legend worded as the program words it: a dimension it shows as 0
  // counts as missing, and a cable missing one cannot be saved.
  tables::WriteShippedCableDetails(folder);
  tables::ApolloTable detailsFile;
  detailsFile.DatabaseName = folder;
  detailsFile.TableName = QStringLiteral("DETAILS.DBF");
  tables::TDBXBaseTableCableDetails details;
  details.SetXBaseApolloTableConnect(&detailsFile);
  details.SetExclusive(true);
  details.Open();
  details.CreateIndex(folder + "DETAILS.NTX", QStringLiteral("upper(KEYCOD)"), QString(), false, 1);
  const drawing::TableCableDetailTexts legend(details);
  // The fixture keeps a bare pointer to this local object, which in turn reads from the details
  // table, so both must stay alive while the forms draw and save.
  companions.legendTexts = &legend;
  for (const QString& id : tables::ShippedCableIds()) {
    ASSERT_TRUE(LocateCable(core::LeftJustify(id, 10))) << id.toStdString();
    QVariantList record = core::NewCableRecord();
    core::CopyCableToVariant(*cables, record);
    // The id is held to ten characters, so a template id that already has ten loses its last one:
    // "ABCDEFGHIJ" would become "NABCDEFGHI".
    const QString newId = (QStringLiteral("N") + id).left(10);
    record[design::IdCab] = newId;
    record[design::CabTitle] = QStringLiteral("New from ") + id;
    record[design::MstrIdCab] = QString();
    // Each cable gets a new form, so no mode, lock or painter count carries over from the cable
    // before.
    form = std::make_unique<TCableForm>();
    form->SetFormHint(id);
    form->SetTemplateMode();
    form->SetCableRecord(record);
    form->SetStartCable(QStringLiteral("(%1) New from %2").arg(newId, id));
    form->SetNewCableMode();
    form->show();
    form->resize(900, 700);
    QApplication::processEvents();
    // Painting is called directly so that the count checked next comes from a finished drawing of
    // this cable and does not depend on when the platform delivers a paint event.
    form->FormPaint();
    EXPECT_EQ(form->Painter.GetUndefinedMaterialCount(), 0) << id.toStdString();
    // These are expectations, not assertions, so one cable that cannot be saved is reported by its
    // id and the loop goes on to the rest.
    EXPECT_TRUE(form->SaveCableSpeedButton->isEnabled()) << id.toStdString();
    form->SaveCableSpeedButton->click();
    EXPECT_TRUE(form->WasCableAdded()) << id.toStdString();
  }
  // The legend is a local of this test, so the fixture must not go on pointing to it after the
  // test returns.
  companions.legendTexts = nullptr;
}

// Runs each test above once per backend, and IsXBase tells a test which one it has.
INSTANTIATE_TEST_SUITE_P(Backends, NewCable, ::testing::Values(tables::XBaseKind, tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::libraries::testing
