// The main session's logon through the real dialog on the private cluster:
// what the user sees after a refused password or a database without the
// server schema, the limit of attempts, Cancel, a service of the service
// file, and the logon name as the current user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/os/ini_file.h"
#include "platform/sql/oracle_session.h"
#include "platform/ui/message_boxes.h"
#include "testing/server_databases.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/multi_user_services.h"
#include "velcor/core/program_folder.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/oracle/ui/postmortem_logon.h"
#include "velcor/oracle/ui/oracle_server_session.h"

namespace velcor::oracle {
namespace {

using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using dialogs::testing::WhenModalShows;
using platform::sql::OracleSession;

QString Env(const char* name) { return qEnvironmentVariable(name); }

class OracleLogonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    if (!missing.isEmpty())
      GTEST_SKIP() << missing.toStdString() << " is not set: start the test cluster with scripts/pg-test-cluster";
    databases = std::make_unique<velcor::testing::ServerDatabases>();
    core::SetProgramFolder(QString::fromStdString(program.Path().string()) + "/");
    SetServer(Env("VELCOR_PG_HOST"), Env("VELCOR_PG_PORT"));
    qputenv("PGSERVICEFILE", (program / "pg_service.conf").string().c_str());
  }
  void TearDown() override { qunsetenv("PGSERVICEFILE"); }

  void SetServer(const QString& host, const QString& port) {
    const std::string ini = (program / "Velcor.ini").string();
    platform::os::WriteIniString(ini, "Server", "Host", host.toStdString());
    platform::os::WriteIniString(ini, "Server", "Port", port.toStdString());
  }

  // The registry's logon, as the main window offers it.
  core::TOracleLogonSettings RegistryLogon() const { return {Env("VELCOR_PG_USER"), {}, databases->Main()}; }

  std::unique_ptr<velcor::testing::ServerDatabases> databases;  // with the shipped schema
  velcor::testing::TempFolder program{"oracle-logon"};
  platform::ui::ProgramMessageBoxes boxes;
  OracleSession session{"MainSession"};
  core::NoLogonLibrary library;
  core::MultiUserServices multiUser{library};
  TOracleServerSession service{[this]() -> OracleSession& { return session; }, multiUser.logon};
};

// Types the password (and the database, when given) and clicks OK or Cancel.
void Answer(TOracleLogonDialog& dialog, const QString& password, bool ok = true, const QString& database = {}) {
  if (!database.isEmpty()) dialog.DatabaseComboBox->setCurrentText(database);
  QTest::keyClicks(dialog.PasswordEdit, password);
  QTest::mouseClick(ok ? dialog.OkButton : dialog.CancelButton, Qt::LeftButton);
}

// While it lives, every showing of the dialog is answered with a wrong
// password, up to `refusals`, the next one with Cancel; each refusal's box
// with OK. Counts the showings, so a fourth one is seen, not waited for.
class ShowingsAnswered {
 public:
  explicit ShowingsAnswered(int refusals) : refusals_(refusals) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerWhatShows(); });
    timer_.start(5);
  }
  int Showings() const { return showings_; }
  QStringList Boxes() const { return boxes_; }

 private:
  void AnswerWhatShows() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxes_ << box->text();
      QTest::mouseClick(dialogs::testing::MessageButton(*box, platform::ui::IdOk), Qt::LeftButton);
    } else if (auto* dialog = qobject_cast<TOracleLogonDialog*>(modal)) {
      EXPECT_TRUE(dialog->Password().isEmpty()) << "a showing never holds the password typed before";
      const bool refuse = ++showings_ <= refusals_;
      Answer(*dialog, refuse ? QStringLiteral("wrong password") : QString(), refuse);
    }
  }

  int refusals_;
  int showings_ = 0;
  QStringList boxes_;
  QTimer timer_;
};

TEST_F(OracleLogonTest, ARefusedPasswordShowsTheServersMessageAndTheDialogAgain) {
  SeenMessageBox refusal;
  bool offered = false;
  WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& dialog) {
    offered = dialog.UserNameEdit->text() == Env("VELCOR_PG_USER") && dialog.Database() == databases->Main() &&
              dialog.PasswordEdit->echoMode() == QLineEdit::Password && dialog.DatabaseComboBox->isEditable();
    WhenMessageBoxShows({}, platform::ui::IdOk, &refusal, [this] {
      WhenModalShows<TOracleLogonDialog>(
          [](TOracleLogonDialog& again) { Answer(again, Env("VELCOR_PG_PASSWORD")); });
    });
    Answer(dialog, QStringLiteral("wrong password"));
  });
  core::TOracleLogonSettings logon = RegistryLogon();
  EXPECT_TRUE(service.OracleLogOn(logon));
  EXPECT_TRUE(offered) << "the registry's user and database are offered, the password hidden";
  EXPECT_TRUE(refusal.text.startsWith("ORA-01017")) << refusal.text.toStdString();
  EXPECT_TRUE(refusal.text.contains("password authentication failed")) << "the server's own message";
  EXPECT_FALSE(refusal.text.contains("wrong password"));
  EXPECT_TRUE(session.Connected());
  EXPECT_TRUE(service.CheckOracleConnection(false));
  EXPECT_EQ(logon.UserName, Env("VELCOR_PG_USER"));
  EXPECT_EQ(logon.Database, databases->Main());
  EXPECT_TRUE(logon.Password.isEmpty()) << "the password does not leave the session";

  // The logon name is the current user once the window marks the user logged on.
  service.SetCurrentUserId(logon.UserName);
  EXPECT_EQ(multiUser.logon.GetCurrentUserId(), "");
  service.SetUserLoggedOn();
  EXPECT_EQ(multiUser.logon.GetCurrentUserId(), Env("VELCOR_PG_USER"));
}

TEST_F(OracleLogonTest, CancelOrTheThirdRefusalEndsTheLogonDisconnected) {
  const struct {
    int refusals;
    int showings;
  } cases[] = {{0, 1}, {1, 2}, {4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusals);
    session.SetServer(Env("VELCOR_PG_HOST"), Env("VELCOR_PG_PORT").toInt());
    session.SetLogon(Env("VELCOR_PG_USER"), Env("VELCOR_PG_PASSWORD"), databases->Main());
    session.LogOn();  // a logon offered again ends without the connection it had
    ShowingsAnswered answers(c.refusals);
    core::TOracleLogonSettings logon = RegistryLogon();
    EXPECT_FALSE(service.OracleLogOn(logon));
    EXPECT_EQ(answers.Showings(), c.showings) << "at most three attempts in one showing";
    // Only the refusal after which the dialog does not come back says it was the last.
    const QStringList boxes = answers.Boxes();
    for (int i = 0; i < boxes.size(); ++i)
      EXPECT_EQ(boxes.at(i).contains("That was the last of 3 logon attempts."), c.refusals > 2 && i == 2)
          << i << ": " << boxes.at(i).toStdString();
    EXPECT_FALSE(session.Connected());
    EXPECT_FALSE(service.CheckOracleConnection(true)) << "a refused or cancelled logon keeps no password to reconnect with";
  }
}

TEST_F(OracleLogonTest, AServiceOfTheServiceFileIsListedAndLogsOn) {
  velcor::testing::WriteFileBytes(program / "pg_service.conf",
                                  "[archive]\nhost=nowhere\n[regional]\nhost=" + Env("VELCOR_PG_HOST").toStdString() +
                                      "\nport=" + Env("VELCOR_PG_PORT").toStdString() +
                                      "\ndbname=" + databases->Main().toStdString() + "\n");
  SetServer("localhost", "1");  // nothing listens: only the service reaches the server
  QStringList listed;
  int visibleRows = 0;
  WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& dialog) {
    for (int i = 0; i < dialog.DatabaseComboBox->count(); ++i) listed << dialog.DatabaseComboBox->itemText(i);
    visibleRows = dialog.DatabaseComboBox->maxVisibleItems();
    Answer(dialog, Env("VELCOR_PG_PASSWORD"), true, "regional");
  });
  core::TOracleLogonSettings logon = RegistryLogon();
  EXPECT_TRUE(service.OracleLogOn(logon));
  EXPECT_EQ(listed, QStringList({"archive", "regional"}));
  EXPECT_EQ(visibleRows, 8);
  EXPECT_EQ(logon.Database, "regional");
  EXPECT_EQ(session.Execute("select current_database() as NAME", {}).AsString("NAME"), databases->Main());
}

// A database without the server schema (the cluster's own) is refused like
// a wrong password, saying so, and the dialog shows again; nothing stays
// connected to it.
TEST_F(OracleLogonTest, ADatabaseWithoutTheServerSchemaIsRefusedAndTheDialogShownAgain) {
  SeenMessageBox refusal;
  bool offeredAgain = false;
  WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& dialog) {
    WhenMessageBoxShows({}, platform::ui::IdOk, &refusal, [&] {
      WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& again) {
        offeredAgain = again.Database() == Env("VELCOR_PG_DATABASE");
        Answer(again, QString(), false);
      });
    });
    Answer(dialog, Env("VELCOR_PG_PASSWORD"), true, Env("VELCOR_PG_DATABASE"));
  });
  core::TOracleLogonSettings logon = RegistryLogon();
  EXPECT_FALSE(service.OracleLogOn(logon));
  EXPECT_EQ(refusal.text, QStringLiteral("The database %1 holds no server schema: choose the server database, or make "
                                         "one with scripts/server-setup %1.")
                              .arg(Env("VELCOR_PG_DATABASE")));
  EXPECT_TRUE(offeredAgain) << "the database typed is offered again";
  EXPECT_FALSE(session.Connected());
}

// The post-mortem logon says which logon the event's load needs; the main
// window's logon says nothing of the kind.
TEST_F(OracleLogonTest, ThePostmortemLogonSaysTheSolverLoadsTheEventAsTheTypedUser) {
  QString caption;
  QString hint;
  WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& dialog) {
    caption = dialog.windowTitle();
    hint = dialog.HintLabel->isVisibleTo(&dialog) ? dialog.HintLabel->text() : QString();
    Answer(dialog, QString(), false);
  });
  TPostmortemLogon logon;
  EXPECT_FALSE(ConnectToPostmortemDatabase(session, logon, nullptr));
  EXPECT_EQ(caption, "Connect to Postmortem database");
  EXPECT_TRUE(hint.contains("velcor_solver")) << hint.toStdString();

  bool mainHint = true;
  WhenModalShows<TOracleLogonDialog>([&](TOracleLogonDialog& dialog) {
    mainHint = dialog.HintLabel->isVisibleTo(&dialog);
    Answer(dialog, QString(), false);
  });
  core::TOracleLogonSettings main = RegistryLogon();
  EXPECT_FALSE(service.OracleLogOn(main));
  EXPECT_FALSE(mainHint);
}

}  // namespace
}  // namespace velcor::oracle
