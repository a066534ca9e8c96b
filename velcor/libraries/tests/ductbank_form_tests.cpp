// The duct-bank design window over a real DUCTLIB: the modification test,
// new duct banks, saving, the question before leaving changes, rights and
// locks.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "velcor/core/data/record_locks.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/libraries/ductbank_designer_form.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/libraries/new_ductbank_form.h"
#include "velcor/libraries/program_ductbank_form.h"
#include "velcor/libraries/tests/button_pictures.h"
#include "velcor/libraries/tests/ductbank_form_fixture.h"

namespace velcor::libraries::testing {
namespace {

// Each test starts with NORTH (1) and SOUTH (3) in the library, GONE (2) deleted, and a window
// that is built but not yet shown.
class DuctbankWindow : public DuctbankFormTest {
 public:
  void SetUp() override {
    // The base comes first: the window reaches its library through the neighbours wired there.
    DuctbankFormTest::SetUp();
    AddStandardDuctbanks();
    form = std::make_unique<TDuctbankForm>();
  }
  void TearDown() override {
    // The window goes while its neighbours are still wired.
    form.reset();
    DuctbankFormTest::TearDown();
  }

  // start is the entry as the list shows it, such as "(3) SOUTH", not the bare id.
  void OpenForEdit(const QString& start) {
    form->SetAccessMode(false, QString());
    form->SetEditDuctbankMode();
    form->SetStartDuctbank(start);
    form->show();
  }
  // As the navigator's New does after its dialog.
  void OpenNew(const QString& name, const char* templateName = nullptr) {
    // templateName holds an id, not a name: "3" reads SOUTH's row, and the title is worked out
    // from that record below. Without a template the record is blank except for its name.
    QVariantList record = templateName ? StoredRecord(templateName) : QVariantList(kDuctbankRecordSize);
    record[ductbank::Ductbank] = name;
    if (templateName) {
      form->SetTemplateName(Read(record, ductbank::DuctbankId) == "3" ? "SOUTH" : "NORTH");
      form->SetTemplateMode();
    } else {
      form->SetTemplateName(name);
    }
    form->SetDuctbankRecord(record);
    form->SetStartDuctbank(name);
    form->SetNewDuctbankMode();
    form->show();
  }
  QStringList Entries() const {
    QStringList texts;
    for (int i = 0; i < form->DuctbanksCB->count(); ++i) texts << form->DuctbanksCB->itemText(i);
    return texts;
  }
  // The id a first save takes: rows marked deleted keep theirs on DBF.
  QString FirstFreeId() const { return IsXBase() ? "4" : "2"; }
  // Changes the painter's working copy, not the stored row. The repaint is what compares the copy
  // with the record and enables Save, so a bare Write leaves the button as it was.
  void Edit(RealItem item, double delta) {
    Write(form->Painter.WorkingCopy(), item, Read(form->Painter.WorkingCopy(), item) + delta);
    form->FormPaint();
  }

  std::unique_ptr<TDuctbankForm> form;
};

// The Save button was an empty square: its picture was not among those drawn.
TEST_P(DuctbankWindow, EveryButtonGivenAPictureShowsIt) {
  OpenForEdit(QStringLiteral("(3) SOUTH"));
  // Comparing the joined list with an empty text makes a failure print the buttons concerned.
  EXPECT_EQ(ButtonsWithAnEmptyPicture(*form).join(' ').toStdString(), "");
  EXPECT_FALSE(form->SaveDuctbankSpeedButton->icon().isNull());
}

// The four size and ratio items may differ by a whole unit without counting as a change. A spacing
// counts only beyond a tolerance: 0.5 mm is ignored, 2 mm is not.
TEST_P(DuctbankWindow, OnlyTheGridAndTheDuctsCountAsAChange) {
  OpenForEdit("(1) NORTH");
  ASSERT_EQ(form->DuctbanksCB->currentText(), "(1) NORTH");
  ASSERT_EQ(form->windowTitle(), "Ductbank design data");
  struct Case {
    RealItem item;
    double delta;
    bool savable;
  };
  const Case cases[] = {
      {ductbank::Height, 1.0, false}, {ductbank::Width, 1.0, false},     {ductbank::Axb, 1.0, false},
      {ductbank::Alb, 1.0, false},    {ductbank::DistX, 0.0005, false}, {ductbank::DistX, 0.002, true},
  };
  for (const Case& c : cases) {
    // Starts again from the loaded record; otherwise the deltas would add up and the 0.002 case
    // would begin at 0.2005.
    form->Painter.SetDuctbank(form->DuctbankRecord);
    // Switched off by hand, so that the expectation sees what this repaint does and not what an
    // earlier case left.
    form->SaveDuctbankSpeedButton->setEnabled(false);
    Edit(c.item, c.delta);
    EXPECT_EQ(form->SaveDuctbankSpeedButton->isEnabled(), c.savable) << int(c.item) << " by " << c.delta;
  }
  form->Painter.SetDuctbank(form->DuctbankRecord);
  form->SaveDuctbankSpeedButton->setEnabled(false);
  Write(form->Painter.WorkingCopy(), ductbank::TotRow, 3);
  form->FormPaint();
  EXPECT_TRUE(form->SaveDuctbankSpeedButton->isEnabled()) << "one more row";
}

TEST_P(DuctbankWindow, ACopyOfATemplateStandsBeforeItAndIsSavableAtOnce) {
  OpenNew("SOUTH COPY", "3");
  EXPECT_EQ(form->DuctbanksCB->currentText(), "(?) SOUTH COPY");
  // The copy's index plus one is SOUTH's index, so it stands directly before its template.
  EXPECT_EQ(form->DuctbanksCB->currentIndex() + 1, Entries().indexOf("(3) SOUTH"));
  EXPECT_DOUBLE_EQ(Read(form->Painter.GetDuctbank(), ductbank::DistX), 0.2);
  EXPECT_TRUE(form->SaveDuctbankSpeedButton->isEnabled());
  form->SaveDuctbankSpeedButton->click();
  EXPECT_TRUE(LibraryRows().contains(FirstFreeId() + "|SOUTH COPY"));
  // The save replaces the question mark by the id taken: 4 on DBF, where the marked row still
  // holds 2, and 2 on SQLite.
  EXPECT_EQ(form->DuctbanksCB->currentText(), "(" + FirstFreeId() + ") SOUTH COPY");
}

TEST_P(DuctbankWindow, ANewDuctbankStartsEmptyOpensTheDesignerAndTakesTheFirstFreeIdOnce) {
  OpenNew("EAST");
  EXPECT_EQ(Entries().last(), "(?) EAST");
  EXPECT_EQ(form->DuctbanksCB->currentText(), "(?) EAST");
  const QVariantList shown = form->Painter.GetDuctbank();
  // A blank duct bank is all zero here but for this ratio, which starts at 1.
  EXPECT_EQ(Read(shown, ductbank::Alb), 1.0);
  EXPECT_EQ(Read(shown, ductbank::DistX), 0.0);
  EXPECT_EQ(Read(shown, ductbank::TotRow), 0);
  EXPECT_FALSE(form->SaveDuctbankSpeedButton->isEnabled());
  EXPECT_TRUE(form->DesignerTimer->isActive());
  // The designer is due half a second after the window opens. The test does not wait for it but
  // calls the timer's work directly below.
  EXPECT_EQ(form->DesignerTimer->interval(), 500);

  // Queued beforehand because the designer is modal: OpenDimensionsEditor returns only once it
  // closes, and this runs inside its event loop.
  QTimer::singleShot(0, [this] {
    TDuctbankDesignerForm* designer = form->Designer;
    ASSERT_TRUE(designer->isVisible());
    designer->DiamEdit->setText("100");
    designer->InnerDiamEdit->setText("90");
    for (QLineEdit* edit : {designer->DistLeftEdgeEdit, designer->DistTopEdgeEdit}) edit->setText("100");
    designer->RowCB->setCurrentText("2");
    designer->ColumnCB->setCurrentText("2");
    // The designer takes millimetres: 200 here is the 0.2 m found in the stored record below.
    designer->HorDistanceEdit->setText("200");
    designer->VerDistanceEdit->setText("200");
    designer->OkButton->click();
  });
  form->OpenDimensionsEditor();  // what the timer does
  EXPECT_FALSE(form->DesignerTimer->isActive());
  ASSERT_TRUE(form->SaveDuctbankSpeedButton->isEnabled());
  form->SaveDuctbankSpeedButton->click();
  const QString id = FirstFreeId();
  EXPECT_EQ(form->DuctbanksCB->currentText(), "(" + id + ") EAST");
  EXPECT_TRUE(form->IsEditDuctbankMode());
  EXPECT_DOUBLE_EQ(Read(StoredRecord(id.toLatin1().constData()), ductbank::DistX), 0.2);

  const QStringList rows = LibraryRows();
  // The first save has put the window in edit mode, so this one must update: the list of rows
  // stays the same while the spacing goes from 0.2 to 0.25.
  Edit(ductbank::DistX, 0.05);
  form->SaveDuctbankSpeedButton->click();
  EXPECT_EQ(LibraryRows(), rows) << "the second save updates the same row";
  EXPECT_NEAR(Read(StoredRecord(id.toLatin1().constData()), ductbank::DistX), 0.25, 1e-9);
}

TEST_P(DuctbankWindow, SaveAsAddsARowAndLeavesItsSourceAlone) {
  OpenForEdit("(1) NORTH");
  const QVariantList source = StoredRecord("1");
  // The change belongs to the copy only: the whole record of row 1 is compared with its state from
  // before.
  Edit(ductbank::DistX, 0.1);
  // SaveAs1Click blocks in its name dialog, so the answer is queued first and finds the dialog as
  // the active modal widget.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TNewDuctbankForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->IDDuctbankEdit->setText("WEST");
    dialog->OkButton->click();
  });
  form->SaveAs1Click();
  EXPECT_TRUE(LibraryRows().contains(FirstFreeId() + "|WEST"));
  EXPECT_EQ(StoredRecord("1"), source);
  EXPECT_EQ(form->DuctbanksCB->currentText(), "(" + FirstFreeId() + ") WEST");
  EXPECT_TRUE(form->IsEditDuctbankMode());
}

// The name and the id are checked against the library at the time of saving, not when the window
// opened, so rows added in between count.
TEST_P(DuctbankWindow, ANameOrIdTakenByAnotherRowIsNeverStored) {
  // A designer rename to another duct bank's name.
  OpenForEdit("(1) NORTH");
  Write(form->Painter.WorkingCopy(), ductbank::Ductbank, QStringLiteral("SOUTH"));
  form->FormPaint();
  ASSERT_TRUE(form->SaveDuctbankSpeedButton->isEnabled());
  form->SaveDuctbankSpeedButton->click();
  EXPECT_EQ(messages.Last().number, 1367);
  EXPECT_TRUE(LibraryRows().contains("1|NORTH"));
  EXPECT_EQ(LibraryRows().filter("|SOUTH").size(), 1);
  // With Save disabled there are no changes to ask about, and reject closes the window without a
  // question.
  form->SaveDuctbankSpeedButton->setEnabled(false);
  form->reject();

  // Another user stores a new duct bank while this one is being made.
  form = std::make_unique<TDuctbankForm>();
  OpenNew("EAST", "1");
  // The temporary byte array lives until the end of this statement, long enough for AddDuctbank to
  // copy the id.
  AddDuctbank(StandardRow(FirstFreeId().toLatin1().constData(), "OTHER"));
  AddDuctbank(StandardRow("9", "EAST"));
  const QStringList rows = LibraryRows();
  form->SaveDuctbankSpeedButton->click();
  EXPECT_EQ(messages.Last().number, 1367);
  EXPECT_EQ(LibraryRows(), rows);
  // Only the name is mended by hand; the save must find a new id itself. It takes the first gap,
  // not one past the highest: with id 9 in use, the result is still 5 on DBF and 4 on SQLite.
  Write(form->Painter.WorkingCopy(), ductbank::Ductbank, QStringLiteral("EAST 2"));
  form->SaveDuctbankSpeedButton->click();
  const QString next = IsXBase() ? "5" : "4";  // past OTHER's id (and SOUTH's on SQLite)
  EXPECT_TRUE(LibraryRows().contains(next + "|EAST 2")) << LibraryRows().join(",").toStdString();
}

TEST_P(DuctbankWindow, AnEditedRowDeletedByAnotherUserIsNotWritten) {
  OpenForEdit("(3) SOUTH");
  DeleteDuctbank("3");
  Edit(ductbank::DistX, 0.1);
  // Taken after the deletion, so that an equal list proves the save did not put the row back.
  const QStringList rows = LibraryRows();
  form->SaveDuctbankSpeedButton->click();
  EXPECT_EQ(messages.Last().text,
            "Ductbank \"(3) SOUTH\" not found in the database.\n\nIt has been deleted by another user!");
  EXPECT_EQ(LibraryRows(), rows);
}

TEST_P(DuctbankWindow, ChoosingAnotherEntryAsksAboutUnsavedChanges) {
  struct Case {
    int answer;
    const char* shown;
    bool northStored;
  };
  // Yes stores and moves on, No drops the change and moves on, Cancel puts the list back on NORTH
  // and stores nothing.
  const Case cases[] = {
      {platform::ui::IdYes, "(3) SOUTH", true},
      {platform::ui::IdNo, "(3) SOUTH", false},
      {platform::ui::IdCancel, "(1) NORTH", false},
  };
  for (const Case& c : cases) {
    // The new window is built before the assignment destroys the old one, which is why each round
    // ends by rejecting its window.
    form = std::make_unique<TDuctbankForm>();
    OpenForEdit("(1) NORTH");
    // Read anew in each round, since the Yes round leaves 0.21 in the row and the later rounds
    // must compare with that.
    const double stored = Read(StoredRecord("1"), ductbank::DistX);
    Edit(ductbank::DistX, 0.01);
    // The reply is set first because the question comes up inside setCurrentIndex.
    messages.Answer(c.answer);
    form->DuctbanksCB->setCurrentIndex(Entries().indexOf("(3) SOUTH"));
    EXPECT_EQ(messages.Last().text, "Saving changes for ductbank '(1) NORTH'.");
    EXPECT_EQ(form->DuctbanksCB->currentText(), c.shown) << c.answer;
    EXPECT_EQ(Read(StoredRecord("1"), ductbank::DistX) != stored, c.northStored) << c.answer;
    form->SaveDuctbankSpeedButton->setEnabled(false);
    form->reject();
  }
}

TEST_P(DuctbankWindow, NoDropsANeverSavedDuctbankFromTheList) {
  OpenNew("EAST", "1");
  ASSERT_TRUE(form->SaveDuctbankSpeedButton->isEnabled());
  messages.Answer(platform::ui::IdNo);
  form->DuctbanksCB->setCurrentIndex(Entries().indexOf("(3) SOUTH"));
  // The entry has no row behind it, so leaving it without saving removes it, and the window turns
  // from new mode to edit mode.
  EXPECT_FALSE(Entries().contains("(?) EAST"));
  EXPECT_EQ(form->DuctbanksCB->currentText(), "(3) SOUTH");
  EXPECT_TRUE(form->IsEditDuctbankMode());
  EXPECT_EQ(Read(form->Painter.GetDuctbank(), ductbank::Ductbank).trimmed(), "SOUTH");
}

TEST_P(DuctbankWindow, ViewRightsAndMissingRightsUnderALogonAreViewOnly) {
  struct Case {
    bool loggedOn;
    QMap<QString, int> rights;
    const char* caption;
  };
  // A right of 0 and a missing DUCTBANK entry, which the logon reports as -1, both give view mode.
  // With nobody logged on the answer is also -1, yet editing is allowed: the rights count only
  // under a logon.
  const Case cases[] = {
      {true, {{"DUCTBANK", 0}}, "Ductbank design data (view mode)"},
      {true, {{"CABLES", 1}}, "Ductbank design data (view mode)"},
      {true, {{"DUCTBANK", 1}}, "Ductbank design data"},
      {false, {}, "Ductbank design data"},
  };
  for (const Case& c : cases) {
    logon.loggedOn = c.loggedOn;
    logon.rights = c.rights;
    form->SetAccessMode(false, QString());
    EXPECT_EQ(form->windowTitle(), c.caption);
    EXPECT_EQ(form->IsViewOnly(), QString(c.caption).contains("view"));
  }
  logon.loggedOn = true;
  logon.rights = {{"DUCTBANK", 0}};
  OpenForEdit("(1) NORTH");
  // 100 mm is far beyond the tolerance, so only the view mode keeps Save disabled.
  Edit(ductbank::DistX, 0.1);
  EXPECT_FALSE(form->SaveDuctbankSpeedButton->isEnabled());
  // Called as if the File menu were opened, which sets the state of its items.
  form->File1Click();
  EXPECT_FALSE(form->Save1->isEnabled());
  EXPECT_FALSE(form->SaveAs1->isEnabled());
}

TEST_P(DuctbankWindow, AClickInsideTheOutlineOpensTheDesigner) {
  OpenForEdit("(1) NORTH");
  form->resize(491, 340);
  form->FormPaint();
  const drawing::DuctbankOutline& box = form->Painter.Outline();
  // The middle of the outline in screen coordinates, so the point lies inside at whatever scale
  // the window size gives.
  const QPoint inside((form->Painter.WorldToScreenX(box.left) + form->Painter.WorldToScreenX(box.right)) / 2,
                      (form->Painter.WorldToScreenY(box.top) + form->Painter.WorldToScreenY(box.bottom)) / 2);
  // A move with no button held: it only brings up the hint in the message panel.
  QMouseEvent move(QEvent::MouseMove, inside, form->DrawingArea->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(form->DrawingArea, &move);
  EXPECT_EQ(messagePanel, "Click the left mouse button to modify data...");
  bool opened = false;
  // Queued before the release is sent, because the release opens the modal designer and sendEvent
  // returns only after it closes.
  QTimer::singleShot(0, [&] {
    opened = QApplication::activeModalWidget() == form->Designer;
    EXPECT_EQ(form->Designer->DuctNameEdit->text(), "NORTH");
    EXPECT_EQ(form->geometry().x(), form->Designer->geometry().right() + 1) << "the window stands right of the designer";
    form->Designer->CancelButton->click();
  });
  QMouseEvent release(QEvent::MouseButtonRelease, inside, form->DrawingArea->mapToGlobal(inside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form->DrawingArea, &release);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(form->SaveDuctbankSpeedButton->isEnabled()) << "Cancel changed nothing";
}

TEST_P(DuctbankWindow, TheNavigatorsNewAsksANameAndShowsTheNewDuctbank) {
  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<TNewDuctbankForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->IDDuctbankEdit->setText("EAST");
    dialog->OkButton->click();
    // Queued after the OK click, so it runs once the name dialog has closed and the duct-bank
    // window is the modal one.
    QTimer::singleShot(0, [this] {
      EXPECT_EQ(QApplication::activeModalWidget(), form.get());
      EXPECT_EQ(form->DuctbanksCB->currentText(), "(?) EAST");
      // Stopped so that the designer does not open while the window is being closed.
      form->DesignerTimer->stop();
      form->reject();
    });
  });
  // Returns true although the duct bank was never saved: the name was accepted, and that is a
  // separate step from storing it.
  EXPECT_TRUE(CreateLibraryDuctbank(*form));
  EXPECT_FALSE(LibraryRows().contains(FirstFreeId() + "|EAST")) << "nothing stored without a save";

  QTimer::singleShot(0, [this] {
    EXPECT_EQ(form->DuctbanksCB->currentText(), "(3) SOUTH");
    form->reject();
  });
  EditLibraryDuctbank(*form, "(3) SOUTH");
}

INSTANTIATE_TEST_SUITE_P(Backends, DuctbankWindow, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         DuctbankBackendName);

using SharedDuctbanks = DuctbankWindow;

TEST_P(SharedDuctbanks, ADuctbankAnotherProgramHoldsIsViewOnlyAndMarkedInTheList) {
  LogOnShared();
  ASSERT_TRUE(LocateDuctbank(core::LeftJustify("1", 10)));
  // Read before the fork, so the child needs no table access to lock the same row.
  const int recordNumber = ductlib->RecNo();
  const QString key = core::LeftJustify("1", 10);
  // The lock is taken in a second process, so that to this one it belongs to another program. The
  // child starts with a copy of U1's logon, which is why the holder is also called U1.
  core::testing::ForkedProcess other([&] {
    static core::RecordLockHandle kept;  // held until the program is killed
    QString holder;
    return core::LockRecord(kept, "DUCTBANK", key, holder, recordNumber) ? std::string("locked") : "refused";
  });
  // Waiting for the answer makes sure the lock is in place before the window opens.
  ASSERT_EQ(other.Answer(), "locked");

  OpenForEdit("(1) NORTH");
  EXPECT_EQ(form->windowTitle(), "Ductbank design data (view mode) (ductbank locked by U1)");
  // The list keeps the holder's name in the role after UserRole; entries that are not locked have
  // no value there.
  EXPECT_EQ(form->DuctbanksCB->itemData(Entries().indexOf("(1) NORTH"), Qt::UserRole + 1).toString(), "U1");
  EXPECT_FALSE(form->DuctbanksCB->itemData(Entries().indexOf("(3) SOUTH"), Qt::UserRole + 1).isValid());
  Edit(ductbank::DistX, 0.1);
  EXPECT_FALSE(form->SaveDuctbankSpeedButton->isEnabled());

  // Another duct bank is this window's to edit; closing frees its lock.
  form->Painter.SetDuctbank(form->DuctbankRecord);
  form->DuctbanksCB->setCurrentIndex(Entries().indexOf("(3) SOUTH"));
  // The title still names a lock, but it is now this window's own, and so without the view mode.
  EXPECT_EQ(form->windowTitle(), "Ductbank design data (ductbank locked by U1)");
  ASSERT_TRUE(LocateDuctbank(core::LeftJustify("3", 10)));
  const int southNumber = ductlib->RecNo();
  EXPECT_TRUE(form->DuctbankLock.HoldsLock());
  form->reject();
  QString holder;
  // Looked up by key and record number, the same pair under which the window held it.
  EXPECT_FALSE(core::FindRecordLockOwner("DUCTBANK", core::LeftJustify("3", 10), southNumber, holder));
  EXPECT_EQ(form->windowTitle(), "Ductbank design data");
}

// The alias gives these tests a suite name of their own, so they can run on DBF alone while the
// others run on both backends.
INSTANTIATE_TEST_SUITE_P(Backends, SharedDuctbanks, ::testing::Values(tables::XBaseKind), DuctbankBackendName);

}  // namespace
}  // namespace velcor::libraries::testing
