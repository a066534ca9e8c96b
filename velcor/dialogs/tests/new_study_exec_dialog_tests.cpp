// The study and execution title dialog in its four modes, over the study
// table of an xBase folder and of an Access database.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/dialogs/calendar_dialog.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execution/tests/engine_study_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;
using testing::Type;

// A study table with its key order, whose deleted rows show only while the
// dialog asks for them.
class StudyTable {
 public:
  explicit StudyTable(int kind) : tables(kind) {
    if (kind == tables::XBaseKind) {
      tables::TDBBaseTableStudy& study = *tables.engine->Study;
      study.CreateIndex(QStringLiteral("STDHDU.NTX"), QStringLiteral("IDSTUDY"), QString(), false, 0);
      study.CloseIndexes();
      tables.location.NtxOrders.StudyKey = study.OpenIndex(QStringLiteral("STDHDU.NTX"));
      study.GetXBaseTable()->SetHideDeleted(true);
      records.HideDeleted = [this, &study](bool hide) {
        hidden.push_back(hide);
        study.GetXBaseTable()->SetHideDeleted(hide);
      };
    } else {
      records.HideDeleted = [this](bool hide) { hidden.push_back(hide); };
    }
  }

  void Store(const QString& id, bool deleted = false) {
    tables::TDBBaseTableStudy& study = *tables.engine->Study;
    study.Append();
    study.SetIdStudy(id);
    study.SetExecuNo(1);
    study.SetStudyTitle(QStringLiteral("Title of ") + id);
    study.SetExecuTitle(QStringLiteral("Run"));
    ASSERT_TRUE(study.Post());
    if (deleted) study.Delete();
  }

  execution::testing::EngineStudyTables tables;
  core::testing::FakeRecordNeighbours records;
  std::vector<bool> hidden;
};

class StudyIds : public ::testing::TestWithParam<int> {};

TEST_P(StudyIds, ANewStudyNeedsAnIdNoStudyHoldsNotEvenOneInTheRecycleBin) {
  StudyTable studies(GetParam());
  const bool xbase = GetParam() == tables::XBaseKind;
  studies.Store(QStringLiteral("KEPT"));
  studies.Store(QStringLiteral("O'NEIL"));
  if (xbase) studies.Store(QStringLiteral("BINNED"), true);
  struct Case {
    const char* typed;
    bool accepted;
  };
  std::vector<Case> cases{{"kept", false}, {"O'NEIL", false}, {"O'NEILL", true}, {"NEW", true}};
  if (xbase) cases.push_back({"binned", false});
  for (const Case& c : cases) {
    platform::ui::MessageAnswerer answerer;
    TNewStudyExecForm dialog(nullptr, studies.tables.location);
    dialog.show();
    Type(dialog.IDStudyEdit, QString::fromLatin1(c.typed));
    Type(dialog.StudyTitleEdit, QStringLiteral("A study"));
    Type(dialog.ExecTitleEdit, QStringLiteral("First run"));
    EXPECT_EQ(dialog.IDStudyEdit->text(), QString::fromLatin1(c.typed).toUpper());
    ASSERT_TRUE(dialog.OkButton->isEnabled()) << c.typed;
    studies.hidden.clear();
    dialog.OkButton->click();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
    if (!c.accepted) {
      ASSERT_EQ(answerer.Numbers(), std::vector<int>{1110}) << c.typed;
      EXPECT_TRUE(answerer.Last().text.startsWith(QStringLiteral("Study ID '") + dialog.IDStudyEdit->text() + "'"));
    }
    // The recycle bin is shown for the test only.
    EXPECT_EQ(studies.hidden, (std::vector<bool>{false, true})) << c.typed;
  }
}

INSTANTIATE_TEST_SUITE_P(LocalEngines, StudyIds, ::testing::Values(tables::XBaseKind, tables::AccessKind));

TEST(NewStudyExecDialog, ExecutionModeEditsTheTitleWithoutItsNumberAndPutsTheNumberBack) {
  StudyTable studies(tables::XBaseKind);
  studies.Store(QStringLiteral("S1"));
  platform::ui::MessageAnswerer answerer;
  TNewStudyExecForm dialog(nullptr, studies.tables.location);
  dialog.IDStudyEdit->setText(QStringLiteral("S1"));
  dialog.StudyTitleEdit->setText(QStringLiteral("Title of S1"));
  dialog.ExecTitleEdit->setText(QStringLiteral("Exec. 12 - Feeder A"));
  dialog.ExecDateEdit->setText(QStringLiteral("1/2/2004"));
  dialog.LockStudyId();
  dialog.SetExecutionMode();
  dialog.show();
  EXPECT_EQ(dialog.ExecTitleEdit->text(), "Feeder A");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  // Only the date changes: the study's own ID passes and the title keeps its number.
  testing::WhenModalShows<TCalendarForm>([](TCalendarForm& calendar) {
    calendar.SetDate({2005, 3, 7});
    calendar.OkButton->click();
  });
  dialog.CalendarButton->click();
  EXPECT_EQ(dialog.ExecDateEdit->text(), "3/7/2005");
  ASSERT_TRUE(dialog.OkButton->isEnabled());
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(answerer.Count(), 0u);
  EXPECT_EQ(dialog.ExecTitleEdit->text(), "Exec. 12 - Feeder A");
}

TEST(NewStudyExecDialog, ARequiredTitleChangeRefusesTheSameTitleEvenTypedBack) {
  StudyTable studies(tables::AccessKind);
  platform::ui::MessageAnswerer answerer;
  TNewStudyExecForm dialog(nullptr, studies.tables.location);
  dialog.IDStudyEdit->setText(QStringLiteral("S1"));
  dialog.StudyTitleEdit->setText(QStringLiteral("Study"));
  dialog.ExecTitleEdit->setText(QStringLiteral("Base case"));
  dialog.LockStudyIdAndTitle();
  dialog.SetExecutionMode();
  dialog.RequireTitleChange();
  dialog.show();
  Type(dialog.ExecTitleEdit, QStringLiteral("x"));
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  Retype(dialog.ExecTitleEdit, QStringLiteral("Base case"));
  ASSERT_TRUE(dialog.OkButton->isEnabled());
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1006});
  EXPECT_TRUE(dialog.isVisible());
  Retype(dialog.ExecTitleEdit, QStringLiteral("  Variant  \r"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ExecTitleEdit->text(), "Variant");
}

TEST(NewStudyExecDialog, OkFollowsTheFieldsEachModeAsksFor) {
  StudyTable studies(tables::AccessKind);
  {
    // A new study: a title of blanks is no title.
    TNewStudyExecForm dialog(nullptr, studies.tables.location);
    dialog.show();
    EXPECT_FALSE(dialog.ExecDateEdit->text().isEmpty());
    Type(dialog.IDStudyEdit, QStringLiteral("N1"));
    Type(dialog.StudyTitleEdit, QStringLiteral("Study"));
    Type(dialog.ExecTitleEdit, QStringLiteral("   "));
    EXPECT_FALSE(dialog.OkButton->isEnabled());
    Type(dialog.ExecTitleEdit, QStringLiteral("Run "));
    EXPECT_TRUE(dialog.OkButton->isEnabled());
    Retype(dialog.IDStudyEdit, QStringLiteral(" "));
    EXPECT_FALSE(dialog.OkButton->isEnabled());
  }
  {
    // A template: study fields only, and a title of its own.
    TNewStudyExecForm dialog(nullptr, studies.tables.location);
    dialog.SetNewStudyMode();
    dialog.SetDefaultStudyTitle(QStringLiteral("Old study"));
    dialog.show();
    EXPECT_EQ(dialog.StudyTitleEdit->text(), "Old study");
    EXPECT_EQ(dialog.windowTitle(), "New Study as a Template...");
    EXPECT_FALSE(dialog.ExecutionPanel->isVisible());
    Type(dialog.IDStudyEdit, QStringLiteral("T1"));
    EXPECT_FALSE(dialog.OkButton->isEnabled());
    Type(dialog.StudyTitleEdit, QStringLiteral(" 2"));
    EXPECT_TRUE(dialog.OkButton->isEnabled());
  }
  {
    // An ID alone.
    TNewStudyExecForm dialog(nullptr, studies.tables.location);
    dialog.SetStudyIdOnlyMode();
    dialog.show();
    EXPECT_FALSE(dialog.StudyTitleEdit->isEnabled());
    EXPECT_FALSE(dialog.ExecTitleEdit->isEnabled());
    EXPECT_FALSE(dialog.CalendarButton->isEnabled());
    Type(dialog.IDStudyEdit, QStringLiteral("I1"));
    EXPECT_TRUE(dialog.OkButton->isEnabled());
  }
}

TEST(NewStudyExecDialog, CommentsTravelAsLinesJoinedByCrLf) {
  StudyTable studies(tables::AccessKind);
  TNewStudyExecForm dialog(nullptr, studies.tables.location);
  dialog.CommentsMemo->setPlainText(QStringLiteral("a\nb"));
  EXPECT_EQ(dialog.GetComments(), "a\r\nb");
  dialog.SetComments(QStringLiteral("one\r\ntwo\r\n"));
  EXPECT_EQ(dialog.CommentsMemo->toPlainText(), "one\ntwo\n");
  EXPECT_EQ(dialog.GetComments(), "one\r\ntwo\r\n");
}

TEST(NewStudyExecDialog, AStudyIdWithABracketIsRefused) {
  StudyTable studies(tables::AccessKind);
  platform::ui::MessageAnswerer answerer;
  TNewStudyExecForm dialog(nullptr, studies.tables.location);
  dialog.show();
  Type(dialog.IDStudyEdit, QStringLiteral("A(1)"));
  Type(dialog.StudyTitleEdit, QStringLiteral("Study"));
  Type(dialog.ExecTitleEdit, QStringLiteral("Run\r"));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(answerer.Count(), 1u);
}

TEST(NewStudyExecDialog, SaveAsAsksForANewExecutionThroughTheDialogsService) {
  StudyTable studies(tables::AccessKind);
  execwindow::testing::TestNeighbours neighbours;
  neighbours.UseEngine(*studies.tables.engine, studies.tables.location);
  ProgramExecutionDialogs dialogs;
  execwindow::ExecutionTitleFields fields;
  fields.studyId = "S1";
  fields.studyTitle = "Study";
  fields.executionTitle = "Base";
  fields.executionDate = "1/1/2005";
  fields.comments = "a\r\nb";
  fields.executionNumber = 3;
  testing::WhenModalShows<TNewStudyExecForm>([](TNewStudyExecForm& shown) {
    EXPECT_EQ(shown.windowTitle(), "New execution...");
    EXPECT_FALSE(shown.IDStudyEdit->isEnabled());
    EXPECT_EQ(shown.ExecNoLabel->text(), "3");
    EXPECT_EQ(shown.CommentsMemo->toPlainText(), "a\nb");
    Retype(shown.ExecTitleEdit, QStringLiteral("Copy of base"));
    shown.OkButton->click();
  });
  ASSERT_TRUE(execwindow::ExecutionWindowDialogsService()->AskExecutionTitles(
      nullptr, execwindow::ExecutionTitleUse::NewExecution, fields));
  EXPECT_EQ(fields.executionTitle, "Copy of base");
  EXPECT_EQ(fields.comments, "a\r\nb");
}

}  // namespace
}  // namespace velcor::dialogs
