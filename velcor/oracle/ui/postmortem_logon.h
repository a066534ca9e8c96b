#pragma once
// The logon of a post-mortem event database, asked on a session of its own
// with the user and database last used (the current user's
// "Software\Quom\Tavoro\EventDb"); the password is typed each time and
// kept nowhere. The main session's own user and database are refused.

#include <QString>

namespace platform::sql {
class OracleSession;
}

class QWidget;

namespace velcor::oracle {

struct TPostmortemLogon {
  QString UserName;
  QString Password;  // in memory only
  QString Database;
};

// True with the accepted logon; false after Cancel, a failed logon or the
// main session's own logon (its message shown).
bool ConnectToPostmortemDatabase(const platform::sql::OracleSession& mainSession, TPostmortemLogon& logon,
                                 QWidget* owner = nullptr);

}  // namespace velcor::oracle
