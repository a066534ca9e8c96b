#include "velcor/oracle/ui/oracle_logon.h"

#include "platform/sql/oracle_session.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/oracle/schema_version.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"

namespace velcor::oracle {
namespace {

// The dialog is answered with the arrow, whatever hourglass the caller shows.
class ArrowWhileAsked {
 public:
  ArrowWhileAsked() : previous_(platform::ui::ScreenCursor()) { platform::ui::SetScreenCursor(platform::ui::CursorDefault); }
  ~ArrowWhileAsked() { platform::ui::SetScreenCursor(previous_); }
  ArrowWhileAsked(const ArrowWhileAsked&) = delete;
  ArrowWhileAsked& operator=(const ArrowWhileAsked&) = delete;

 private:
  int previous_;
};

// A refusal as a box says it: a sentence.
QString Sentence(const QString& text) { return text.left(1).toUpper() + text.mid(1) + QLatin1Char('.'); }

}  // namespace

TOracleLogon::TOracleLogon(platform::sql::OracleSession& session) : Schema(&NetworkSchema()), session_(session) {}

bool TOracleLogon::Execute(QWidget* owner) {
  ArrowWhileAsked arrow;
  QString userName = session_.LogonUserName();
  QString database = session_.LogonDatabase();
  for (int attempt = 0; attempt <= Retries; ++attempt) {
    // A fresh window each time: one shown again after the error box stayed
    // unpainted under some window managers.
    TOracleLogonDialog dialog(owner);
    dialog.SetDatabases(Databases);
    dialog.SetLogon(userName, database);
    if (!Caption.isEmpty()) dialog.setWindowTitle(Caption);
    dialog.SetHint(Hint);
    if (dialog.exec() != QDialog::Accepted) break;
    userName = dialog.UserName();
    database = dialog.Database();
    const QString password = dialog.Password();
    session_.SetLogon(userName, password, database);
    dialog.ClearPassword();
    QString refusal;
    try {
      platform::ui::HourglassCursor hourglass;
      session_.LogOn();
      refusal = SchemaVersionRefusal(session_, *Schema, QStringLiteral("program"));
      if (refusal.isEmpty()) {
        acceptedPassword_ = password;
        return true;
      }
      refusal = Sentence(refusal);
    } catch (const platform::sql::SqlError& error) {
      refusal = error.Message();
    }
    if (session_.Connected()) session_.LogOff();
    // The dialog does not come back: the box says so, so that what follows
    // (the program ending at its start) is no surprise.
    if (attempt == Retries) refusal += QStringLiteral("\n\nThat was the last of %1 logon attempts.").arg(Retries + 1);
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, refusal);
  }
  // A refused password is not kept for a later reconnection.
  session_.SetLogon(session_.LogonUserName(), QString(), session_.LogonDatabase());
  if (session_.Connected()) session_.LogOff();
  return false;
}

}  // namespace velcor::oracle
