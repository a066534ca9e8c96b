#pragma once
// The running network edition on a database of the private cluster, logged
// on through its logon dialog with the cluster's login of a role.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTest>
#include <functional>

#include "velcor/core/units.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/oracle/ui/oracle_logon_dialog.h"
#include "velcor/tests/program_session.h"

namespace velcor::testing {

// Logs on as an administrator (velcor_admin) or a user (velcor_user),
// runs `whileRunning` once the program has started, then closes the main
// window; false when the program never started.
inline bool RunNetworkEdition(const QString& database, bool administrator, int watchdogSeconds,
                              const std::function<void()>& whileRunning) {
  core::SetMetricUnits(true);
  const QByteArray login = administrator ? "VELCOR_PG_ADMIN" : "VELCOR_PG_USER";
  dialogs::testing::WhenModalShows<oracle::TOracleLogonDialog>(
      [database, login](oracle::TOracleLogonDialog& dialog) {
        dialog.UserNameEdit->clear();  // the last logon's user comes back
        QTest::keyClicks(dialog.UserNameEdit, qEnvironmentVariable(login + "_LOGIN"));
        QTest::keyClicks(dialog.PasswordEdit, qEnvironmentVariable(login + "_PASSWORD"));
        dialog.DatabaseComboBox->setCurrentText(database);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
      },
      20000);
  StartWatchdog(watchdogSeconds);
  bool started = false;
  WiredProgramHooks hooks;
  hooks.Started = [&] {
    started = true;
    whileRunning();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);
  return started;
}

}  // namespace velcor::testing
