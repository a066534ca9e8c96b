#pragma once
// The logon as the library windows see it in the tests: one user, U1, whose
// rights the test sets.

#include <QMap>
#include <QString>

#include "velcor/core/data/tests/data_test_services.h"

namespace velcor::libraries::testing {

struct LibraryLogon : core::testing::NobodyLoggedOn {
  QString GetCurrentUserId() override { return loggedOn ? userId : QString(); }
  bool IsUserLoggedOn() override { return loggedOn; }
  int AccessRightOfDatabase(const QString& name) override { return loggedOn ? rights.value(name, -1) : -1; }
  QString userId = QStringLiteral("U1");
  bool loggedOn = false;
  QMap<QString, int> rights;
};

}  // namespace velcor::libraries::testing
